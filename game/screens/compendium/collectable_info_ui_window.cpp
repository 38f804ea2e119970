/*
 * Turns a tap on a compendium slot into a filled-in window, and its buttons into trades between
 * the collection and the bank. The tap handler remembers the slot, shows the window and writes its
 * fields; Buy and Sell later find the design again through that slot. Both read the balances or
 * the record afresh when pressed, change collection and bank, save, and then close.
 */
#include "game/screens/compendium/collectable_info_ui_window.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/time/date_time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/block/cube.h"
#include "game/block/family.h"
#include "game/collection/compendium.h"
#include "game/economy/bank.h"
#include "game/rules/game.h"
#include "game/screens/compendium/compendium_slot.h"
#include "game/screens/dialogs/insufficient_funds_window.h"
#include "game/screens/ui_manager.h"

namespace {

constexpr float kBackingAlpha = 0.45f;

void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (engine::Text* l = label.Get()) l->SetText(text);
}

}  // namespace

void CollectableInfoUIWindow::OnCreate() {
  GameUIWindow::OnCreate();
  Instance() = this;
  // Listens from creation, since the tap itself is what shows this window.
  slotClicks_ = CompendiumSlot::OnClicked().Add(
      [this](CompendiumSlot* slot) { CompendiumSlot_OnClicked(slot); });
}

void CollectableInfoUIWindow::OnStart() {
  Write(coinsCostLabel, Compendium::CurrencyName());
  Write(fragmentsCostLabel, Compendium::FragmentsNameShort());
}

void CollectableInfoUIWindow::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}

std::string CollectableInfoUIWindow::PercentText(float percent) {
  char digits[32];
  // Without a precision, to_chars writes the shortest digits that read back as the same float:
  // 2.5f gives "2.5" and 10 gives "10". It adds no terminator, so the string is cut at
  // written.ptr.
  const auto written = std::to_chars(digits, digits + sizeof digits, percent);
  return std::string(digits, written.ptr) + "%";
}

Cube* CollectableInfoUIWindow::currentCube() const {
  const CompendiumSlot* slot = currentSlot.Get();
  return slot ? slot->currentCube.Get() : nullptr;
}

void CollectableInfoUIWindow::CompendiumSlot_OnClicked(CompendiumSlot* slot) {
  Cube* cube = slot ? slot->currentCube.Get() : nullptr;
  // An empty slot or a locked family returns before currentSlot changes, so an earlier choice
  // stays.
  if (!cube || !cube->family || !cube->family->unlocked()) return;
  currentSlot = slot;
  UIManager::ShowUI(this);

  if (engine::Image* image = collectableImage.Get()) image->SetSprite(cube->Icon());
  // The design's tile carries its quality's colour already; the frame round it only echoes it.
  if (engine::Image* backing = collectableBacking.Get())
    backing->SetColor(glm::vec4(glm::vec3(cube->family->qualityColor), kBackingAlpha));
  const auto& members = cube->family->members;
  // A negative index becomes a huge unsigned one, so the one bounds check below catches it too and
  // the name is left blank.
  const auto member = static_cast<std::size_t>(cube->familyMemberIndex);
  Write(designNameText, member < members.size() ? members[member].name : std::string());
  Write(familyNameText, cube->family->familyName);
  // The collection's own record, read now: the slot's copy is only as fresh as its last news.
  const std::optional<CollectedItem> record = Compendium::GetCollectedItem(*cube);
  if (record) {
    Write(dateCollectedText,
          engine::DateTime::FromBinary(record->_dateDiscovered).ToShortDateString());
    Write(amountCollectedText, std::to_string(record->qty));
    Write(bonusPercentText, PercentText(Game::CalculateCollectionBonus(*cube)));
  } else {
    Write(dateCollectedText, "Uncollected");
    Write(amountCollectedText, "0");
    Write(bonusPercentText, "n/a");
  }
  Write(coinsCostText, "X " + std::to_string(cube->CoinCost()));
  Write(fragmentsCostText, "X " + std::to_string(cube->FragmentCost()));
  // Nothing to sell while none is held; the sale itself asks only for a record.
  if (engine::Button* sell = sellButton.Get()) sell->SetInteractable(record && record->qty > 0);
}

void CollectableInfoUIWindow::Buy() {
  Cube* cube = currentCube();
  if (!cube) return;
  const Bank::CanAffordResult afford = Bank::CanAfford(*cube);
  if (afford != Bank::CanAffordResult::success) {
    if (InsufficientFundsWindow* window = InsufficientFundsWindow::Instance()) {
      window->Explain(afford);
      UIManager::ShowUI(window);
    }
    // Nothing has been changed yet, and this window stays open under the refusal.
    return;
  }
  // Charges are negative additions: a design at 250 coins and 4 fragments adds -250 and -4.
  Compendium::AddItem(*cube, 1);
  Bank::AddCoins(-cube->CoinCost(), true);
  Bank::AddFragments(-cube->FragmentCost(), true);
  Compendium::SaveCompendiumData(true);
  Close();
}

void CollectableInfoUIWindow::Sell() {
  Cube* cube = currentCube();
  // No cube gives no record, so the single check below also guarantees a cube for the prices.
  const std::optional<CollectedItem> record =
      cube ? Compendium::GetCollectedItem(*cube) : std::nullopt;
  if (!record) return;
  // Taken before RemoveItem, as the payment depends on it: three held at 250 coins and 4 fragments
  // pay 750 and 12.
  const int quantity = record->qty;
  Bank::AddCoins(cube->CoinCost() * quantity, false);
  Bank::AddFragments(cube->FragmentCost() * quantity, false);
  Compendium::RemoveItem(*cube);
  Compendium::SaveCompendiumData(true);
  Close();
}

void CollectableInfoUIWindow::Close() {
  UIManager::HideUI(this);
}

void CollectableInfoUIWindow::Back() {
  Close();
}
