#pragma once
// The window shown when the player tries to buy a design the balances do not cover. It only
// tells, naming the currency that is short (both when both are); its close control is bound to
// Close.

#include <string>

#include "engine/core/instance_slot.h"
#include "engine/scene/object.h"
#include "game/economy/bank.h"
#include "game/screens/windows/game_ui_window.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class InsufficientFundsWindow : public GameUIWindow {
 public:
  static InsufficientFundsWindow*& Instance() {
    return engine::InstanceOf<InsufficientFundsWindow>();
  }
  // Between the centres of the two icons when both currencies are short, in canvas units.
  static constexpr float kIconSpacing = 150;

  engine::Ref<engine::Text> messageText;
  // The currencies' icons, each shown while that currency is short.
  engine::Ref<engine::SceneObject> coinsIcon;
  engine::Ref<engine::SceneObject> fragmentsIcon;

  // What the window says for a refused purchase.
  static std::string MessageFor(Bank::CanAffordResult result);
  // Says which currency is short; shown next.
  void Explain(Bank::CanAffordResult result);
  void Close();
  // Its OK.
  void Back() override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};
