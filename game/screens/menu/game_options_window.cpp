/*
 * Asks for the options of a new game and reports the answer through one callback. Each showing
 * resets the toggles to cube and not fixed, and Close hides the window before calling back with
 * true or false.
 */
#include "game/screens/menu/game_options_window.h"

#include <utility>

#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/screens/ui_manager.h"

void GameOptionsWindow::OnCreate() {
  GameUIWindow::OnCreate();
  Instance() = this;
}

void GameOptionsWindow::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}

// With no cube toggle the answer is cube.
bool GameOptionsWindow::isSphere() const {
  const engine::Toggle* cube = cubeToggle.Get();
  return cube && !cube->isOn();
}

bool GameOptionsWindow::isFixed() const {
  const engine::Toggle* fixed = fixedToggle.Get();
  return fixed && fixed->isOn();
}

void GameOptionsWindow::DoShowActions(std::function<void()> callback) {
  engine::ToggleGroup* group = toggleGroup.Get();
  // Lets the toggles be set one by one whatever was chosen before; the group demands a choice
  // again once they are set.
  if (group) group->SetAllowSwitchOff(true);
  if (engine::Toggle* cube = cubeToggle.Get()) cube->SetIsOn(true);
  if (engine::Toggle* sphere = sphereToggle.Get()) sphere->SetIsOn(false);
  if (engine::Toggle* fixed = fixedToggle.Get()) fixed->SetIsOn(false);
  if (group) group->SetAllowSwitchOff(false);
  if (callback) callback();
}

void GameOptionsWindow::SetResultCallback(std::function<void(bool)> callback) {
  // Stays in place after an answer, until replaced.
  resultCallback = std::move(callback);
}

void GameOptionsWindow::Close(bool result) {
  UIManager::HideUI(this);
  // A copy: the answer may show the window again and hand it a new callback.
  if (const std::function<void(bool)> callback = resultCallback) callback(result);
}

void GameOptionsWindow::SetAllowSphere(bool allowed) {
  if (engine::Toggle* sphere = sphereToggle.Get()) sphere->SetInteractable(allowed);
}

// Counts as a refusal, so the callback still runs.
void GameOptionsWindow::Back() {
  Close(false);
}
