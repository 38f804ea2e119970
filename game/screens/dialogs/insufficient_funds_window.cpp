/*
 * Turns a refused purchase's result flags into a sentence and one or two icons. Explain reads the
 * flags twice, through MessageFor for the text and on its own for the icons, so the two must agree
 * on which currencies count as short. Closing only hides the window; no answer is passed on.
 */
#include "game/screens/dialogs/insufficient_funds_window.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/common/enumeration_extensions.h"
#include "game/screens/ui_manager.h"

void InsufficientFundsWindow::OnCreate() {
  GameUIWindow::OnCreate();
  Instance() = this;
}

void InsufficientFundsWindow::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}

std::string InsufficientFundsWindow::MessageFor(Bank::CanAffordResult result) {
  using Enumeration::Extensions::Has;
  const bool coins = Has(result, Bank::CanAffordResult::needCoins);
  const bool fragments = Has(result, Bank::CanAffordResult::needFragments);
  // Both flags are tested together first, since either single test would also match a result that
  // has both and would name just one currency.
  if (coins && fragments) return "You need more coins and fragments for this design.";
  if (coins) return "You need more coins for this design.";
  if (fragments) return "You need more fragments for this design.";
  return "Not enough coins or fragments yet.";
}

void InsufficientFundsWindow::Explain(Bank::CanAffordResult result) {
  using Enumeration::Extensions::Has;
  if (engine::Text* text = messageText.Get()) text->SetText(MessageFor(result));
  // With neither flag the window names both, as it does without an explanation.
  const bool neither = result == Bank::CanAffordResult::success;
  const bool coins = neither || Has(result, Bank::CanAffordResult::needCoins);
  const bool fragments = neither || Has(result, Bank::CanAffordResult::needFragments);
  // Two icons stand apart; one alone is centred.
  const float apart = coins && fragments ? kIconSpacing * 0.5f : 0.0f;
  // Moves an icon along x only and keeps its present height; a missing icon is skipped.
  const auto show = [](const engine::Ref<engine::SceneObject>& icon, bool shown, float x) {
    engine::SceneObject* object = icon.Get();
    if (!object) return;
    object->SetActive(shown);
    if (auto* rect = object->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition(glm::vec2(x, rect->anchoredPosition().y));
  };
  // With kIconSpacing at 150, two icons land at x = -75 and 75; with one currency short, apart is
  // 0 and its icon sits at 0.
  show(coinsIcon, coins, -apart);
  show(fragmentsIcon, fragments, apart);
}

void InsufficientFundsWindow::Close() {
  UIManager::HideUI(this);
}

void InsufficientFundsWindow::Back() {
  Close();
}
