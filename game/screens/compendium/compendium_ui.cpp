/*
 * Runs the compendium screen, which shows one family at a time. Swipes, arrows and keys lead to
 * ChangePage, which clamps the index, has DisplayFamilyMembers redraw the page and slides it in if
 * the index moved. Bank and collection events keep balances and counts current, and a change to a
 * design on the open page also marks its slot. The swipe recogniser is shared with the rest of the
 * game, so it is made at start, put back at each showing and told to leave controls alone when the
 * screen is disabled.
 */
#include "game/screens/compendium/compendium_ui.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/gestures.h"
#include "engine/input/pan_gesture_recognizer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/block/cube.h"
#include "game/block/cubes_collection.h"
#include "game/block/family.h"
#include "game/collection/compendium.h"
#include "game/common/sound_effect_names.h"
#include "game/common/string_extensions.h"
#include "game/common/wiring.h"
#include "game/economy/bank.h"
#include "game/screens/compendium/compendium_slot.h"
#include "game/screens/compendium/quality_banner.h"
#include "game/screens/interface_style.h"
#include "game/screens/ui_manager.h"

namespace {

constexpr float kHighlightDuration = 0.3f;
constexpr float kHighlightStartScale = 0.6f;

// Linear search by exact name; an unknown name gives an empty sprite.
engine::Sprite SpriteNamed(const std::string& name) {
  for (const engine::Sprite& sprite : CubesCollection::CubeSprites())
    if (sprite.name == name) return sprite;
  return {};
}

void Write(const engine::Ref<engine::Text>& label, int value) {
  if (engine::Text* text = label.Get()) text->SetText(std::to_string(value));
}

}  // namespace

void CompendiumUI::OnCreate() {
  GameUI::OnCreate();
  Instance() = this;
  UIManager::SetStateScreen(UIManager::State::compendium, this);
  // Subscribed at creation rather than at showing, so the texts also follow changes made while
  // another screen is up.
  coinsUpdated_ = Bank::CoinsUpdated.Add([this](int amount) { Write(cointsText, amount); });
  fragmentsUpdated_ =
      Bank::FragmentsUpdated.Add([this](int amount) { Write(fragmentsText, amount); });
  collectableAdded_ = Compendium::CollectableAdded.Add(
      [this](Cube* cube, int qty) { Compendium_CollectableAdded(cube, qty); });
}

void CompendiumUI::OnStart() {
  // The page's own swipe, alone: whatever was registered before goes.
  engine::Gestures::RemoveAll();
  pan_ = std::make_shared<engine::PanGestureRecognizer>(kMinimumPanCentimeters);
  // The designs are buttons themselves, so a swipe across them has to be allowed to begin on a
  // control.
  pan_->SetStartsOnControls(true);
  panCompleted_ = pan_->onCompleted.Add(
      [this](const engine::PanGestureRecognizer& pan) { OnGestureComplete(pan); });
  engine::Gestures::Add(pan_);
}

void CompendiumUI::OnDisable() {
  // Elsewhere a press on a control stays the control's.
  if (pan_) pan_->SetStartsOnControls(false);
}

void CompendiumUI::OnDestroy() {
  if (pan_) engine::Gestures::Remove(*pan_);
  if (Instance() == this) Instance() = nullptr;
}

// Null when there is no catalogue or it has no families. The index is clamped again here, so one
// set out of range still gives the nearest family.
Family* CompendiumUI::currentFamily() const {
  CubesCollection* catalogue = CubesCollection::Instance();
  if (!catalogue || catalogue->families.empty()) return nullptr;
  const int last = static_cast<int>(catalogue->families.size()) - 1;
  return &catalogue->families[static_cast<std::size_t>(std::clamp(currentFamilyIndex, 0, last))];
}

// Falls back to the engine's grey material while no screen exists. The result is only a view, so a
// caller that keeps it should copy it, as CompendiumSlot does.
std::string_view CompendiumUI::UIGrayScale() {
  const CompendiumUI* live = Instance();
  return live ? live->_UIGrayScale : engine::Image::kGreyScaleMaterial;
}

void CompendiumUI::OnGestureComplete(const engine::PanGestureRecognizer& pan) {
  // This is the last movement, not the whole drag: 300 pixels in 6 steps ends on 50 and turns the
  // page, while 40 steps end on 7.5 and turn nothing.
  const float dx = pan.delta().x;
  if (std::abs(dx) <= kSwipeStep) return;
  // A swipe to the left brings the next family in from the right.
  ChangePage(dx < 0 ? 1 : -1);
}

// Redraws even when the page cannot move, and drops the highlight either way, because the mark
// belongs to a slot and not to a design.
void CompendiumUI::ChangePage(int direction) {
  HideHighlight();
  const CubesCollection* catalogue = CubesCollection::Instance();
  const int families = catalogue ? static_cast<int>(catalogue->families.size()) : 0;
  const int previous = currentFamilyIndex;
  // With nine families, a step on from index 8 gives 9 and is clamped back to 8. The max keeps the
  // upper bound at 0 when there are no families, as clamp needs bounds in order.
  currentFamilyIndex = std::clamp(currentFamilyIndex + direction, 0, std::max(families - 1, 0));
  if (Family* family = currentFamily()) DisplayFamilyMembers(*family);
  if (currentFamilyIndex != previous) SlideIn(currentFamilyIndex - previous);
}

void CompendiumUI::SlideIn(int direction) {
  engine::SceneObject* content = pageContent.Get();
  if (!content) return;
  engine::Transform& place = content->transform();
  // A quick second turn can arrive during the first slide; ending that one keeps two tweens from
  // moving the same transform.
  engine::Tweens::Kill(&place);
  // Starts on the side the new page comes from: right for a step on, left for a step back.
  place.SetLocalPosition(glm::vec3(direction > 0 ? kTurnDistance : -kTurnDistance, 0.0f, 0.0f));
  engine::Tweens::MoveLocal(place, glm::vec3(0.0f), kTurnDuration).SetLink(this);
  if (engine::CanvasGroup* group = pageGroup.Get()) {
    engine::Tweens::Kill(group);
    group->SetAlpha(kTurnStartAlpha);
    engine::Tweens::Fade(*group, 1.0f, kTurnDuration).SetLink(this);
  }
}

// Static, so the keys can call it without holding the screen; it does nothing unless the
// compendium is the current state, active and taking input.
void CompendiumUI::StepPage(int direction) {
  CompendiumUI* screen = Instance();
  if (!screen || UIManager::GetState() != UIManager::State::compendium) return;
  if (!screen->sceneObject().activeInHierarchy()) return;
  // A window over the page (the collectable window) has the keyboard's attention.
  if (screen->canvasGroup && !screen->canvasGroup->interactable()) return;
  screen->ChangePage(direction);
}

void CompendiumUI::DoShowActions(std::function<void()> callback) {
  GameUI::DoShowActions(std::move(callback));
  // A block made since the last showing cleared the recognisers; adding one twice does nothing.
  if (pan_) {
    pan_->SetStartsOnControls(true);
    engine::Gestures::Add(pan_);
  }
  // Events report only changes, so each showing writes the present balances itself.
  Write(cointsText, Bank::coinsAmount());
  Write(fragmentsText, Bank::fragmentsAmount());
  if (Family* family = currentFamily()) DisplayFamilyMembers(*family);
}

void CompendiumUI::DisplayFamilyMembers(Family& family) {
  if (engine::Text* name = familyNameText.Get()) name->SetText(family.familyName);
  if (engine::Text* quality = qualityText.Get()) {
    quality->SetText(Family::QualityName(family.quality));
    // The name sits on its banner, in the quality's colour: the ink that reads on it.
    quality->SetColor(InterfaceStyle::InkOn(InterfaceStyle::BannerFill(family.qualityColor)));
  }
  if (engine::Image* icon = familyIcon.Get()) icon->SetSprite(SpriteNamed(family.compendiumIcon));

  const std::vector<engine::Ref<Cube>> members =
      CubesCollection::Instance()->GetFamilyMembers(family);
  // The slots set the limit: designs beyond the last slot are not shown.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    CompendiumSlot* slot = slots[i].Get();
    if (!slot) continue;
    // A family of fewer designs than the page has slots leaves the rest empty.
    const bool used = i < members.size();
    slot->sceneObject().SetActive(used);
    if (used) slot->SetCube(members[i].Get());
  }

  for (const engine::Ref<QualityBanner>& banner : qualityBanners)
    if (QualityBanner* b = banner.Get()) {
      b->sceneObject().SetActive(b->quality == family.quality);
      if (b->quality == family.quality) {
        if (auto* picture = b->sceneObject().GetComponent<engine::Image>())
          picture->SetColor(InterfaceStyle::BannerFill(family.qualityColor));
      }
    }

  const bool locked = !family.unlocked();
  if (engine::SceneObject* lock = lockedMessage.Get()) {
    lock->SetActive(locked);
    if (locked)
      if (auto* text = lock->GetComponentInChildren<engine::Text>(true))
        text->SetText("<size=150%>Locked</size>\n" + family.lockedMessage());
  }
  RefreshPageControls();
  // A null cube refreshes the counts alone, with no chime and no mark.
  Compendium_CollectableAdded(nullptr, 0);
}

void CompendiumUI::RefreshPageControls() {
  const CubesCollection* catalogue = CubesCollection::Instance();
  const int families = catalogue ? static_cast<int>(catalogue->families.size()) : 0;
  // The index counts from zero and the label from one: index 3 of nine reads "4 / 9".
  if (engine::Text* page = pageText.Get())
    page->SetText(std::to_string(currentFamilyIndex + 1) + " / " + std::to_string(families));
  if (engine::Button* previous = previousButton.Get())
    previous->SetInteractable(currentFamilyIndex > 0);
  // With no families the limit is -1, so this arrow is dead as well as the other.
  if (engine::Button* next = nextButton.Get())
    next->SetInteractable(currentFamilyIndex < families - 1);
}

void CompendiumUI::Compendium_CollectableAdded(Cube* cube, int qty) {
  (void)qty;
  if (Family* family = currentFamily())
    Write(familyCollectedCountText, Compendium::FamilyCollectedItemsCount(*family));
  if (engine::Text* total = totalCollectedCountText.Get())
    total->SetText(std::string("Total ") + Compendium::CollectableName() +
                   " Collected: " + std::to_string(Compendium::TotalCollectedItems()));
  if (cube) HighlightSlot(cube);
}

void CompendiumUI::HighlightSlot(Cube* cube) {
  // The counts are already written by now, so a reward given on another screen updates them
  // without sound or mark.
  if (UIManager::GetState() != UIManager::State::compendium) return;
  // Played before the slots are searched, so a design that is not on the open page still chimes
  // but gets no mark.
  Wiring::PlaySound(SoundEffectNames::HighlightSlotSFX, 1);
  engine::SceneObject* highlight = slotHighlightParticles.Get();
  if (!highlight) return;
  for (const engine::Ref<CompendiumSlot>& entry : slots) {
    const CompendiumSlot* slot = entry.Get();
    if (!slot || slot->currentCube.Get() != cube) continue;
    const auto* from = slot->sceneObject().GetComponent<engine::RectTransform>();
    auto* to = highlight->GetComponent<engine::RectTransform>();
    if (from && to) {
      // Centred on the slot, whatever the slot's own pivot.
      to->SetAnchors(from->anchorMin(), from->anchorMax());
      to->SetPivot(glm::vec2(0.5f));
      // The anchors are copied first because this position is measured from them. The added term
      // goes from the slot's pivot to its centre: a 100 by 100 slot with pivot (0, 0) shifts by
      // (50, 50), a centred pivot by nothing.
      to->SetAnchoredPosition(from->anchoredPosition() +
                              (glm::vec2(0.5f) - from->pivot()) * from->sizeDelta());
    }
    highlight->SetActive(true);
    // The mark grows in round the design, eased, and stays.
    engine::Tweens::Kill(&highlight->transform());
    // Reset on each call, so buying the same design again replays the growth from 0.6 to full
    // size; OutBack overshoots slightly before settling.
    highlight->transform().SetLocalScale(glm::vec3(kHighlightStartScale));
    engine::Tweens::Scale(highlight->transform(), 1.0f, kHighlightDuration)
        .SetEase(engine::Ease::OutBack)
        .SetLink(this);
  }
}

void CompendiumUI::HideHighlight() {
  if (engine::SceneObject* highlight = slotHighlightParticles.Get()) {
    // The growth is stopped before hiding, so no tween goes on scaling a hidden mark.
    engine::Tweens::Kill(&highlight->transform());
    highlight->SetActive(false);
  }
}

void CompendiumUI::Close() {
  // Taken off before leaving, so the next visit does not open with an old mark.
  HideHighlight();
  UIManager::ResetState();
}

void CompendiumUI::Back() {
  Close();
}
