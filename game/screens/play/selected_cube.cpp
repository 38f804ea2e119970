/*
 * The preview is shown and hidden purely by scaling between 0 and 1. The static calls and the
 * game's announcements both end in Show and Hide, and each of these kills the running tween first,
 * so the last call wins. A tap does not hide the picture itself; it only asks the game to
 * deselect.
 */
#include "game/screens/play/selected_cube.h"

#include <glm/glm.hpp>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/block/cube.h"
#include "game/block/cubes_collection.h"
#include "game/rules/game.h"
#include "game/rules/hearing.h"

void SelectedCube::ShowCube(int textureIndex) {
  if (SelectedCube* live = Instance()) live->Show(textureIndex);
}

void SelectedCube::HideCube(float duration) {
  if (SelectedCube* live = Instance()) live->Hide(duration);
}

void SelectedCube::OnCreate() {
  Instance() = this;
  cubeImage = sceneObject().GetComponent<engine::Image>();
  // Scale zero keeps it out of sight while the object stays active.
  transform().SetLocalScale(glm::vec3(0.0f));
  ListenToTheGame();
}

void SelectedCube::ListenToTheGame() {
  // Only the live preview answers; a reference, since the listener never runs without it.
  auto hide = [&self = *this](float duration) {
    // A preview that is no longer the registered one may still be subscribed; this check keeps it
    // silent.
    if (Instance() == &self) self.Hide(duration);
  };
  gameAnnouncements_.push_back(
      Game::GameCreated.Add(Hearing::GameCreated::preview, [hide](Game*) { hide(0); }));
  gameAnnouncements_.push_back(
      Game::CubeSelected.Add(Hearing::CubeSelected::preview, [&self = *this](Cube* cube) {
        if (Instance() == &self) self.Show(cube->textureIndex());
      }));
  gameAnnouncements_.push_back(Game::SelectionEnded.Add(
      Hearing::SelectionEnded::preview, [hide](Cube*) { hide(kSelectionEndHideDuration); }));
  gameAnnouncements_.push_back(Game::PairMatched.Add(
      Hearing::PairMatched::preview, [hide](Cube*, Cube*) { hide(kSelectionEndHideDuration); }));
}

void SelectedCube::OnDestroy() {
  // A preview registered later keeps its place when an older one is destroyed.
  if (Instance() == this) Instance() = nullptr;
}

void SelectedCube::Show(int textureIndex) {
  // The picture may be added to the object after this component.
  if (!cubeImage) cubeImage = sceneObject().GetComponent<engine::Image>();
  const auto& sprites = CubesCollection::CubeSprites();
  // An index outside the sprite list keeps the previous picture, yet the preview still pops up.
  if (cubeImage && textureIndex >= 0 && textureIndex < static_cast<int>(sprites.size()))
    cubeImage->SetSprite(sprites[static_cast<std::size_t>(textureIndex)]);
  // A show right after a hide must not be overtaken by the hide still running.
  engine::Tweens::Kill(&transform());
  // OutBack swells slightly past full size before settling at 1.
  engine::Tweens::Scale(transform(), 1.0f, kShowDuration).SetEase(engine::Ease::OutBack);
}

void SelectedCube::Hide(float duration) {
  engine::Tweens::Kill(&transform());
  if (duration <= 0) {
    // Zero or less hides at once. The kill above matters here too: a show still running would
    // scale the picture up again.
    transform().SetLocalScale(glm::vec3(0.0f));
    return;
  }
  engine::Tweens::Scale(transform(), 0.0f, duration).SetEase(engine::Ease::InBack);
}

void SelectedCube::OnPointerClick(const engine::PointerEventData&) {
  // Without a current game a tap does nothing.
  if (Game* game = Game::current()) game->Deselect();
}
