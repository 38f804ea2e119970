#include "game/screens/ui_manager.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/rules/game.h"
#include "game/rules/hearing.h"
#include "game/rules/timed_game.h"
#include "game/screens/dialogs/message_dialog_window.h"
#include "game/screens/game_ui.h"
#include "game/screens/windows/game_ui_window.h"
#include "game/screens/windows/i_yes_no_ui_window.h"

namespace {

// Both conditions matter to HideOtherUIs: a hidden screen, or one already without input, must not
// be disabled and stacked again.
bool IsShownAndInteractable(const GameUI& screen) {
  return screen.sceneObject().activeInHierarchy() && screen.canvasGroup &&
         screen.canvasGroup->interactable();
}

bool InPlay() {
  return UIManager::GetState() == UIManager::State::gameInProgress;
}

}  // namespace

void UIManager::OnCreate() {
  Run& run = CurrentRun();
  Instance() = this;
  run.states.push(run.state);
  ListenToTheGame();
}

void UIManager::ListenToTheGame() {
  auto inProgress = [](Game*) { SetState(State::gameInProgress); };
  gameAnnouncements_.push_back(
      Game::GameCreated.Add(Hearing::GameCreated::screenState, inProgress));
  gameAnnouncements_.push_back(
      Game::GameRestarted.Add(Hearing::GameRestarted::screenState, inProgress));
  gameAnnouncements_.push_back(Game::FirstPlay.Add([](Game*) { SetState(State::instructions); }));
  gameAnnouncements_.push_back(Game::GameWon.Add([](Game* game) {
    SetState(dynamic_cast<const TimedGame*>(game) ? State::timedGameWon : State::pointsGameWon);
  }));
  gameAnnouncements_.push_back(Game::GameLost.Add([](Game*) { SetState(State::gameLost); }));
}

void UIManager::OnDestroy() {
  if (Instance() != this) return;
  Instance() = nullptr;
}

// The screens' answers to the rules. A window over the game's screen (the settings, a question)
// holds the block's input, and its clock as the pause does. Without a manager nothing is in
// progress and no clock is held.
bool UIManager::PlayInProgress() {
  return Instance() && InPlay() && !GameUIWindow::AnyCovering();
}

bool UIManager::MessageOverPlay() {
  return Instance() && MessageDialogWindow::IsShowing();
}

bool UIManager::PlayClockHeld() {
  if (!Instance()) return false;
  const State current = GetState();
  return current == State::gamePaused || current == State::instructions ||
         MessageDialogWindow::IsShowing() || (InPlay() && GameUIWindow::AnyCovering());
}

void UIManager::OnTick() {
  Run& run = CurrentRun();
  if (run.state == run.currentState) return;
  run.currentState = run.state;
  if (StateHasScreen(run.currentState)) ShowUI(GetStateScreen(run.currentState));
  run.StateChanged.Raise(run.currentState);
}

void UIManager::SetState(State newState) {
  Run& run = CurrentRun();
  if (run.states.empty() || run.states.top() != run.currentState) run.states.push(run.currentState);
  run.state = newState;
  ForgetTheWayBackTo(newState);
}

// Going back to a state left earlier (resuming, a new game, the main menu) takes its most recent
// entry and those above it off the history: what stays is the way back from there, so the history
// never grows longer than the states there are. The bottom entry stays: it is never left empty.
void UIManager::ForgetTheWayBackTo(State returnedTo) {
  Run& run = CurrentRun();
  std::size_t above = 0;
  for (auto probe = run.states; !probe.empty(); probe.pop(), ++above) {
    if (probe.top() != returnedTo) continue;
    for (std::size_t popped = 0; popped <= above && run.states.size() > 1; ++popped)
      run.states.pop();
    return;
  }
}

UIManager::State UIManager::GetState() {
  return CurrentRun().currentState;
}

void UIManager::ResetState() {
  Run& run = CurrentRun();
  if (run.states.empty()) return;
  run.state = run.states.top();
  // The bottom entry stays: the stack is never left empty.
  if (run.states.size() >= 2) run.states.pop();
}

void UIManager::RegisterUI(GameUI* ui) {
  Run& run = CurrentRun();
  if (!ui) return;
  const bool known = std::any_of(run.UIsList.begin(), run.UIsList.end(),
                                 [ui](const engine::Ref<GameUI>& entry) { return entry == ui; });
  if (!known) run.UIsList.emplace_back(ui);
}

void UIManager::ShowUI(GameUI* ui) {
  if (!ui) {
    engine::Log::Warning("Tried to show a null UI reference");
    return;
  }
  const int sortOrder = HideOtherUIs(ui, 1);
  engine::Ref<GameUI> target(ui);
  // The screen decides when to call back, and may be gone by then, so it is held by Ref and shown
  // only if it still exists.
  ui->DoShowActions([target, sortOrder] {
    if (GameUI* shown = target.Get()) shown->ShowThisUI(sortOrder);
  });
}

void UIManager::ShowUIAsync(IYesNoUIWindow* ui, std::function<void(bool)> callback) {
  auto* screen = dynamic_cast<GameUI*>(ui);
  if (!screen) {
    engine::Log::Warning("Tried to show a null UI reference");
    return;
  }
  const int sortOrder = HideOtherUIs(screen, 1);
  engine::Ref<GameUI> target(screen);
  screen->DoShowActions([target, sortOrder, callback = std::move(callback)]() mutable {
    GameUI* shown = target.Get();
    if (!shown) return;
    // This cast cannot give null: the same object passed the opposite cast above. The result
    // callback is in place before the window can be answered.
    dynamic_cast<IYesNoUIWindow*>(shown)->SetResultCallback(callback);
    shown->ShowThisUI(sortOrder);
  });
}

void UIManager::HideUI(GameUI* ui) {
  Run& run = CurrentRun();
  if (!ui) {
    engine::Log::Warning("Tried to hide a null UI reference");
    return;
  }
  if (!ui->hideOtherUIs() && !run.disabledUIs.empty()) {
    const engine::Ref<GameUI> reenabled = run.disabledUIs.top();
    run.disabledUIs.pop();
    if (reenabled && reenabled->canvasGroup) reenabled->canvasGroup->SetInteractable(true);
  }
  ui->HideThisUI();
}

int UIManager::HideOtherUIs(GameUI* ui, int sortOrder) {
  Run& run = CurrentRun();
  if (ui->hideOtherUIs()) {
    // Over a copy: hiding runs the screens' disable hooks, which may register more screens.
    const std::vector<engine::Ref<GameUI>> screens = run.UIsList;
    for (const auto& screen : screens)
      if (screen) screen->HideThisUI();
    // The windows that disabled screens are hidden with the rest, and a screen shown again is
    // made interactable by its own show: their entries would only re-enable a screen later,
    // under some other window.
    while (!run.disabledUIs.empty()) run.disabledUIs.pop();
    return sortOrder;
  }
  const std::vector<engine::Ref<GameUI>> screens = run.UIsList;
  for (const auto& entry : screens) {
    GameUI* screen = entry.Get();
    if (!screen || !IsShownAndInteractable(*screen)) continue;
    if (ui->disableOtherUIs()) {
      screen->canvasGroup->SetInteractable(false);
      run.disabledUIs.push(entry);
    }
    const int below = screen->canvas ? screen->canvas->sortingOrder() : 0;
    sortOrder = std::max(sortOrder, below + 1);
  }
  return sortOrder;
}

// Gives -1 for a value outside the table, which keeps the array accesses below in range.
int UIManager::StateIndex(State which) {
  const auto value = static_cast<std::int32_t>(which);
  return value >= 0 && value < kStateCount ? value : -1;
}

// The two states named here have no screen of their own: OnTick still raises StateChanged for them
// but leaves the screens as they are.
bool UIManager::StateHasScreen(State which) {
  return StateIndex(which) >= 0 && which != State::undefined && which != State::bestTime;
}

void UIManager::SetStateScreen(State which, GameUI* screen) {
  if (!StateHasScreen(which)) return;
  CurrentRun().stateScreens[static_cast<std::size_t>(StateIndex(which))] = screen;
}

GameUI* UIManager::GetStateScreen(State which) {
  if (!StateHasScreen(which)) return nullptr;
  return CurrentRun().stateScreens[static_cast<std::size_t>(StateIndex(which))].Get();
}

UIManager::Run& UIManager::CurrentRun() {
  return engine::Runtime::Current().Get<Run>();
}

UIManager::State& UIManager::state() {
  return CurrentRun().state;
}

std::stack<UIManager::State, std::vector<UIManager::State>>& UIManager::states() {
  return CurrentRun().states;
}

std::vector<engine::Ref<GameUI>>& UIManager::UIsList() {
  return CurrentRun().UIsList;
}

std::stack<engine::Ref<GameUI>, std::vector<engine::Ref<GameUI>>>& UIManager::disabledUIs() {
  return CurrentRun().disabledUIs;
}

engine::Event<UIManager, UIManager::State>& UIManager::StateChanged() {
  return CurrentRun().StateChanged;
}
