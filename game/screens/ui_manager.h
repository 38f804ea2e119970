#pragma once
// The screen manager: holds the game's screen state and shows the screen of each state.
//
// Nothing else shows a state's screen: callers request a state with SetState, and at the
// manager's next frame tick the change happens, the state's screen is shown and StateChanged
// is raised. Windows and extra screens (settings, dialogs) are shown and hidden directly with
// ShowUI / ShowUIAsync / HideUI, which leave the state alone.
//
// Everything is class-wide so that any part of the game reaches it without a reference; the
// scene carries one UIManager component whose tick drives the state changes. That component
// also turns the game's announcements into states (a game created or restarted: in progress,
// its first play: the instructions, won or lost: the end screens). The rules' questions about
// the screen (game/common/wiring.h) are answered here, while a manager exists.

#include <array>
#include <cstdint>
#include <functional>
#include <stack>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/instance_slot.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

class GameUI;
class IYesNoUIWindow;

class UIManager : public engine::Component {
 public:
  enum class State : std::int32_t {
    undefined = 0,
    mainMenu = 1,
    gameInProgress = 2,
    pointsGameWon = 3,
    timedGameWon = 4,
    gameLost = 5,
    gamePaused = 6,
    hiScore = 7,
    bestTime = 8,
    treasureChest = 9,
    gameOverChoices = 10,
    compendium = 11,
    instructions = 13,
  };

  // The live manager; also the host of tasks that must outlive a window.
  static UIManager*& Instance() { return engine::InstanceOf<UIManager>(); }
  // The requested state; it becomes current at the next frame tick.
  static State& state();
  // The states left behind on the way to the current one, most recent on top; never empty while
  // a manager exists. Going back to one of them takes it and those above it off.
  static std::stack<State, std::vector<State>>& states();
  // Every registered screen, in registration order.
  static std::vector<engine::Ref<GameUI>>& UIsList();
  // Screens that windows made non-interactable, most recent on top; a full screen's show, which
  // hides every window, empties it.
  static std::stack<engine::Ref<GameUI>, std::vector<engine::Ref<GameUI>>>& disabledUIs();
  // Raised by the frame tick once the new current state's screen is shown.
  static engine::Event<UIManager, State>& StateChanged();

  // The answers the scene wires in for the rules: the game's own screen is up with no window
  // over it; a message dialog is up; the game's clock is held (paused, the instructions, a
  // message, any window over play). Each is "no" while no manager exists.
  static bool PlayInProgress();
  static bool MessageOverPlay();
  static bool PlayClockHeld();

  static void SetState(State newState);
  // The current state: the one whose screen is shown, not a pending request.
  static State GetState();
  // Requests the state this one was reached from.
  static void ResetState();

  static void RegisterUI(GameUI* ui);
  static void ShowUI(GameUI* ui);
  // Shows a yes/no window; `callback` receives the player's answer when it closes.
  static void ShowUIAsync(IYesNoUIWindow* ui, std::function<void(bool)> callback);
  static void HideUI(GameUI* ui);
  // Prepares the other screens for showing `ui`; answers the sort order `ui` must get.
  static int HideOtherUIs(GameUI* ui, int sortOrder);

  // The one screen of each state: every state screen names itself here in its creation step,
  // right where it sets its class's Instance. undefined and bestTime have no screen.
  static bool StateHasScreen(State which);
  static void SetStateScreen(State which, GameUI* screen);
  static GameUI* GetStateScreen(State which);

 protected:
  void OnCreate() override;
  void OnTick() override;
  void OnDestroy() override;

 private:
  void ListenToTheGame();
  static void ForgetTheWayBackTo(State returnedTo);

  std::vector<engine::Subscription> gameAnnouncements_;

  static constexpr std::int32_t kStateCount = 14;

  // The table slot of a state, or -1 for a value outside the enumeration's range.
  static int StateIndex(State which);

  // What the manager remembers of its run, a part of the World's runtime: a new World starts
  // with no screens and the main menu requested.
  struct Run {
    State state = State::mainMenu;
    State currentState = State::undefined;
    std::stack<State, std::vector<State>> states;
    std::vector<engine::Ref<GameUI>> UIsList;
    std::stack<engine::Ref<GameUI>, std::vector<engine::Ref<GameUI>>> disabledUIs;
    engine::Event<UIManager, State> StateChanged;
    std::array<engine::Ref<GameUI>, kStateCount> stateScreens;
  };
  static Run& CurrentRun();
};
