#pragma once
// The compendium: the player's collection, one family of the catalogue per page. A page shows
// the family's name, its quality on the quality's banner, its icon and one slot per design
// with the quantity held (designs never collected, or sold, in grey), the family's and the
// whole collection's counts, and for a locked family the lock with the goal that opens it.
//
// Pages turn by a sideways swipe (one family per swipe whose last movement is more than
// kSwipeStep pixels sideways; the swipe may start on a design), by the arrow buttons and by
// the keyboard's arrow keys, stopping at the first and the last family. The page stays where
// the player left it between visits. A change of the collection while the page shows plays a
// chime and marks the design's slot until the page turns or the screen closes.
//
// The screen registers its swipe once, on its first showing, clearing the recognisers before
// it; a game's block clears them again when it starts, so every showing puts the swipe back,
// and the swipe keeps turning pages after a game.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/instance_slot.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "game/screens/game_ui.h"

namespace engine {
class Button;
class CanvasGroup;
class PanGestureRecognizer;
class SceneObject;
class Text;
}  // namespace engine
class CompendiumSlot;
class Cube;
class Family;
class QualityBanner;

class CompendiumUI : public GameUI {
 public:
  static constexpr float kMinimumPanCentimeters = 0.5f;
  // A swipe turns the page when its last movement went more than this many pixels sideways.
  static constexpr float kSwipeStep = 10;
  // A page turn: the new family slides in this far from the side it comes from, fading up.
  static constexpr float kTurnDistance = 60;
  static constexpr float kTurnDuration = 0.2f;
  static constexpr float kTurnStartAlpha = 0.3f;

  static CompendiumUI*& Instance() { return engine::InstanceOf<CompendiumUI>(); }

  engine::Ref<engine::Text> familyNameText;
  engine::Ref<engine::Text> qualityText;
  engine::Ref<engine::Text> cointsText;
  engine::Ref<engine::Text> fragmentsText;
  engine::Ref<engine::Text> familyCollectedCountText;
  engine::Ref<engine::Text> totalCollectedCountText;
  // "3 / 9": where the page is among the families.
  engine::Ref<engine::Text> pageText;
  engine::Ref<engine::Image> familyIcon;
  engine::Ref<engine::SceneObject> slotHighlightParticles;
  // Holds the lock's text label among its children.
  engine::Ref<engine::SceneObject> lockedMessage;
  // The family's part of the page (header, designs, lock) and its group, which a page turn
  // slides and fades in.
  engine::Ref<engine::SceneObject> pageContent;
  engine::Ref<engine::CanvasGroup> pageGroup;
  engine::Ref<engine::Button> previousButton;
  engine::Ref<engine::Button> nextButton;
  std::string_view _UIGrayScale = engine::Image::kGreyScaleMaterial;
  std::vector<engine::Ref<QualityBanner>> qualityBanners;
  std::vector<engine::Ref<CompendiumSlot>> slots;

  int currentFamilyIndex = 0;

  // The catalogue's family of the current page; nullptr without a catalogue.
  Family* currentFamily() const;
  // The material of designs not held.
  static std::string_view UIGrayScale();

  void OnGestureComplete(const engine::PanGestureRecognizer& pan);
  // One family back (-1) or on (+1), kept within the catalogue.
  void ChangePage(int direction);
  // The arrow keys: a page sideways, while the compendium shows with nothing over it.
  static void StepPage(int direction);
  void DisplayFamilyMembers(Family& family);
  void HighlightSlot(Cube* cube);

  void DoShowActions(std::function<void()> callback) override;
  // Back to the screen the compendium was opened from.
  void Close();
  // Its close.
  void Back() override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Compendium_CollectableAdded(Cube* cube, int qty);
  void HideHighlight();
  void RefreshPageControls();
  void SlideIn(int direction);

  std::shared_ptr<engine::PanGestureRecognizer> pan_;
  engine::Subscription panCompleted_;
  engine::Subscription coinsUpdated_;
  engine::Subscription fragmentsUpdated_;
  engine::Subscription collectableAdded_;
};
