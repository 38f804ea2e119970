/*
 * Keeps the image in step with the game's target: through the selection event, and once at
 * creation by asking the current game, whose event may already have passed.
 */
#include "game/screens/play/cube_to_match_image.h"

#include <glm/glm.hpp>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "game/block/cube.h"
#include "game/rules/match_it.h"

void CubeToMatchImage::OnCreate() {
  image_ = sceneObject().GetComponent<engine::Image>();
  targetSelected_ = MatchIt::CubeToMatchSelected.Add([this](Cube* target) {
    // A null target leaves the previous picture up.
    if (target) Show(*target);
  });
  // The in-game screen first comes to life after its first game drew its target.
  if (const auto* game = dynamic_cast<const MatchIt*>(Game::current()))
    if (const Cube* target = game->cubeToMatch()) Show(*target);
}

void CubeToMatchImage::OnDestroy() {
  targetSelected_.Reset();
}

void CubeToMatchImage::Show(const Cube& target) {
  if (engine::Image* image = image_.Get()) image->SetSprite(target.Icon());
  engine::Transform& t = transform();
  // Ends a pop that is still running, so that two quick changes do not both drive the scale; the
  // new one starts again from 0.8.
  engine::Tweens::Kill(&t);
  t.SetLocalScale(glm::vec3(kPopScale));
  engine::Tweens::Scale(t, 1.0f, kPopDuration).SetEase(engine::Ease::OutBack);
}
