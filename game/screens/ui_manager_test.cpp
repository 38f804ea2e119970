/*
 * Drives the screen manager through its static interface in a headless world and checks what the
 * player would see: visibility, input, draw order, the history of states and the logged warnings.
 * The fixture creates the manager component and records the announced states in `raised`. State
 * tests request with SetState and then step the world, because the change happens in the manager's
 * tick. Window tests call ShowUI and HideUI directly and check the result with no step in between,
 * since those act at once.
 */
#include "game/screens/ui_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/screens/game_ui.h"
#include "game/screens/windows/game_ui_window.h"
#include "game/screens/windows/i_yes_no_ui_window.h"

namespace {

using State = UIManager::State;

// Counts its showings, so a test can tell a skipped screen from one shown and hidden again.
template <class Base>
class CountingScreen : public Base {
 public:
  int shows = 0;
  void DoShowActions(std::function<void()> callback) override {
    ++shows;
    Base::DoShowActions(std::move(callback));
  }
};
using FullScreen = CountingScreen<GameUI>;
using Window = CountingScreen<GameUIWindow>;

// A show hook that forgets its continuation.
class ForgetfulScreen : public GameUI {
 public:
  // The continuation is neither called nor stored, so whatever the manager left to it never
  // happens.
  void DoShowActions(std::function<void()>) override {}
};

// Notes whether it was already visible when it was handed its callback.
class QuestionWindow : public GameUIWindow, public IYesNoUIWindow {
 public:
  std::function<void(bool)> resultCallback;
  // Empty until the callback arrives, so comparing it with false fails both when the callback
  // never came and when it came after the window was already visible.
  std::optional<bool> visibleWhenHandedCallback;
  void SetResultCallback(std::function<void(bool)> callback) override {
    visibleWhenHandedCallback = sceneObject().activeSelf();
    resultCallback = std::move(callback);
  }
};

class UIManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Subscribed before the manager component exists, so that the very first announcement is
    // recorded too.
    subscription = UIManager::StateChanged().Add([this](State s) { raised.push_back(s); });
    engine::SceneObject::Create("UIManager")->AddComponent<UIManager>();
  }

  template <class T>
  T* MakeScreen(const std::string& name, int sortOrder = 0) {
    // The canvas and its order go on before the screen component, so both are in place when the
    // screen is created.
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->AddComponent<engine::Canvas>()->SetSortingOrder(sortOrder);
    return object->AddComponent<T>();
  }

  template <class T>
  T* MakeStateScreen(State state) {
    T* screen = MakeScreen<T>("Screen" + std::to_string(static_cast<int>(state)));
    // Done by hand here, in place of the creation step in which a real state screen names itself.
    UIManager::SetStateScreen(state, screen);
    return screen;
  }

  static bool Visible(const GameUI& ui) { return ui.sceneObject().activeSelf(); }
  static bool Interactable(const GameUI& ui) { return ui.canvasGroup->interactable(); }
  static int SortOrder(const GameUI& ui) { return ui.canvas->sortingOrder(); }

  // Declared first and so destroyed last: the subscription is gone before the world that holds the
  // manager's run, event included.
  engine::HeadlessWorld world;
  std::vector<State> raised;
  engine::Subscription subscription;
};

TEST_F(UIManagerTest, ScreensRegisterOnceAndStartHidden) {
  auto* screen = MakeScreen<FullScreen>("Menu");
  // Creating the screen already put it in the list, so a registration that did not check for
  // duplicates would leave two entries.
  UIManager::RegisterUI(screen);
  ASSERT_EQ(UIManager::UIsList().size(), 1u);
  EXPECT_FALSE(Visible(*screen));
  EXPECT_NE(screen->canvasGroup, nullptr);
}

TEST_F(UIManagerTest, FirstTickShowsMainMenuAndAnnouncesItOnce) {
  auto* menu = MakeStateScreen<FullScreen>(State::mainMenu);
  EXPECT_EQ(UIManager::GetState(), State::undefined);
  EXPECT_FALSE(Visible(*menu));

  // One step would be enough for the change; the other two show that a settled state is not
  // announced again.
  world.Steps(3);
  EXPECT_EQ(UIManager::GetState(), State::mainMenu);
  EXPECT_TRUE(Visible(*menu));
  EXPECT_TRUE(Interactable(*menu));
  EXPECT_EQ(SortOrder(*menu), 1);
  EXPECT_EQ(raised, std::vector<State>{State::mainMenu});
}

TEST_F(UIManagerTest, RequestTakesEffectOnlyAtTheNextTick) {
  MakeStateScreen<FullScreen>(State::mainMenu);
  auto* paused = MakeStateScreen<Window>(State::gamePaused);
  // Uses up the main menu request that a new world starts with, so the pause below is the only
  // request pending.
  world.Step();

  UIManager::SetState(State::gamePaused);
  EXPECT_EQ(UIManager::GetState(), State::mainMenu);
  EXPECT_FALSE(Visible(*paused));
  world.Step();
  EXPECT_EQ(UIManager::GetState(), State::gamePaused);
  EXPECT_TRUE(Visible(*paused));
}

TEST_F(UIManagerTest, OnlyTheLastOfTwoRequestsInOneTickIsShown) {
  MakeStateScreen<FullScreen>(State::mainMenu);
  auto* inGame = MakeStateScreen<FullScreen>(State::gameInProgress);
  auto* instructions = MakeStateScreen<Window>(State::instructions);
  world.Step();

  UIManager::SetState(State::gameInProgress);
  UIManager::SetState(State::instructions);
  world.Step();
  EXPECT_TRUE(Visible(*instructions));
  EXPECT_EQ(inGame->shows, 0);
  EXPECT_EQ(UIManager::states().size(), 1u);  // one push for the two requests

  UIManager::SetState(State::gameInProgress);  // the instructions window closing
  world.Step();
  EXPECT_TRUE(Visible(*inGame));
  EXPECT_FALSE(Visible(*instructions));
  // No gameInProgress between the first two entries: the request that was overwritten before the
  // tick is never announced.
  EXPECT_EQ(raised,
            (std::vector<State>{State::mainMenu, State::instructions, State::gameInProgress}));
}

TEST_F(UIManagerTest, StatesWithoutScreenChangeAndAnnounceButShowNothing) {
  auto* menu = MakeStateScreen<FullScreen>(State::mainMenu);
  world.Step();
  // The second pass starts from bestTime, so undefined is a real change as well and not a request
  // for the current state. The menu's count stays at 1, from the first tick.
  for (State target : {State::bestTime, State::undefined}) {
    engine::LogCapture log;
    raised.clear();
    UIManager::SetState(target);
    world.Step();
    EXPECT_EQ(UIManager::GetState(), target);
    EXPECT_EQ(raised, std::vector<State>{target});
    EXPECT_EQ(menu->shows, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  }
}

// No screen is set for the main menu, which a new world requests by itself, so the first tick is
// enough to meet the missing screen.
TEST_F(UIManagerTest, StateWhoseScreenIsMissingWarnsAndStillAnnounces) {
  engine::LogCapture log;
  world.Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Tried to show a null UI reference"));
  EXPECT_EQ(raised, std::vector<State>{State::mainMenu});
}

TEST_F(UIManagerTest, RequestForTheCurrentStateRaisesNothing) {
  auto* menu = MakeStateScreen<FullScreen>(State::mainMenu);
  world.Step();
  UIManager::SetState(State::mainMenu);
  world.Steps(2);
  EXPECT_EQ(raised.size(), 1u);
  EXPECT_EQ(menu->shows, 1);
}

struct ReturnCase {
  const char* name;
  std::vector<State> path;  // states made current, in order, before the compendium opens
  std::size_t historyAfterReturn;
};

class CompendiumReturnTest : public UIManagerTest,
                             public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(CompendiumReturnTest, ClosingTheCompendiumReturnsWhereItWasOpened) {
  // None of the states visited here has a screen, so the changes log warnings; the capture takes
  // them, and the test looks only at the states.
  const engine::LogCapture screensNotBuilt;
  world.Step();  // main menu
  for (State s : GetParam().path) {
    UIManager::SetState(s);
    world.Step();
  }
  // Read after the path has run: mainMenu for the empty path, gameOverChoices for the other.
  const State openedFrom = UIManager::GetState();
  UIManager::SetState(State::compendium);
  world.Step();
  UIManager::ResetState();
  // ResetState only makes a request, so going back needs a tick of its own.
  world.Step();
  EXPECT_EQ(UIManager::GetState(), openedFrom);
  EXPECT_EQ(UIManager::states().size(), GetParam().historyAfterReturn);
}

INSTANTIATE_TEST_SUITE_P(
    History, CompendiumReturnTest,
    ::testing::Values(
        // The only entry is read, not popped.
        ReturnCase{"FromMainMenu", {}, 1},
        // [mainMenu, gameInProgress, gameOverChoices]: the top is popped.
        ReturnCase{"FromGameOverChoices", {State::gameInProgress, State::gameOverChoices}, 2}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A pause pushes the state it leaves; the resume, going back to it, takes that entry off again.
TEST_F(UIManagerTest, PauseAndResumeLeaveTheHistoryAsItWas) {
  const engine::LogCapture screensNotBuilt;
  world.Step();
  UIManager::SetState(State::gameInProgress);
  world.Step();
  const std::size_t before = UIManager::states().size();
  // Even passes pause and odd ones resume. Three rounds make a leak visible: one entry left behind
  // per round would give before + 1 after the first resume and before + 3 after the last.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const bool pausing = i % 2 == 0;
    UIManager::SetState(pausing ? State::gamePaused : State::gameInProgress);
    world.Step();
    EXPECT_EQ(UIManager::states().size(), pausing ? before + 1 : before);
  }
  // The way back still leads where it should: the main menu, where the seed entry stays.
  UIManager::SetState(State::compendium);
  world.Step();
  UIManager::ResetState();
  world.Step();
  EXPECT_EQ(UIManager::GetState(), State::gameInProgress);
  // Going back to the main menu takes off what lies above it, yet one mainMenu entry must remain,
  // as the history may not become empty.
  UIManager::SetState(State::mainMenu);
  world.Step();
  EXPECT_EQ(UIManager::states().size(), 1u);
  EXPECT_EQ(UIManager::states().top(), State::mainMenu);
}

TEST_F(UIManagerTest, WindowDisablesVisibleScreensAndDrawsAboveThem) {
  auto* upper = MakeScreen<FullScreen>("Upper", 0);
  auto* lower = MakeScreen<FullScreen>("Lower", 0);
  auto* hidden = MakeScreen<FullScreen>("Hidden", 7);
  auto* window = MakeScreen<Window>("Window");
  // Shown directly, not through ShowUI, because a full screen shown that way hides the others, and
  // this test needs two visible at once with chosen orders.
  upper->ShowThisUI(3);
  lower->ShowThisUI(1);

  UIManager::ShowUI(window);
  // One above the highest visible order, 3 + 1. The hidden screen's 7 does not count; with it the
  // window would get 8.
  EXPECT_EQ(SortOrder(*window), 4);
  EXPECT_TRUE(Visible(*window));
  EXPECT_TRUE(Interactable(*window));
  EXPECT_FALSE(Interactable(*upper));
  EXPECT_FALSE(Interactable(*lower));
  // The entries follow registration order, so `lower` is on top and is the one that the hide below
  // brings back.
  EXPECT_EQ(UIManager::disabledUIs().size(), 2u);
  EXPECT_TRUE(Interactable(*hidden));

  UIManager::HideUI(window);
  EXPECT_FALSE(Visible(*window));
  EXPECT_TRUE(Interactable(*lower));   // disabled last, re-enabled
  EXPECT_FALSE(Interactable(*upper));  // one screen per hidden window
}

TEST_F(UIManagerTest, WindowOverNothingGetsSortOrderOne) {
  auto* window = MakeScreen<Window>("Window", 9);
  UIManager::ShowUI(window);
  // The window's own earlier order of 9 plays no part: with no visible screen below, the count
  // starts from 0 and gives 1.
  EXPECT_EQ(SortOrder(*window), 1);
  UIManager::HideUI(window);  // nothing to re-enable
  EXPECT_FALSE(Visible(*window));
}

// The window that disabled the menu goes with the full screen's show, and so does its entry: a
// later window closed over the new screen re-enables that screen, never the hidden menu.
TEST_F(UIManagerTest, FullScreenHidesEverythingAndEmptiesTheDisabledStack) {
  auto* menu = MakeScreen<FullScreen>("Menu");
  auto* window = MakeScreen<Window>("Window");
  auto* game = MakeScreen<FullScreen>("Game");
  UIManager::ShowUI(menu);
  UIManager::ShowUI(window);
  // Makes sure there is an entry to drop; otherwise the empty stack checked below would prove
  // nothing.
  ASSERT_FALSE(Interactable(*menu));

  UIManager::ShowUI(game);
  EXPECT_TRUE(Visible(*game));
  EXPECT_EQ(SortOrder(*game), 1);
  EXPECT_FALSE(Visible(*menu));
  EXPECT_FALSE(Visible(*window));
  EXPECT_TRUE(UIManager::disabledUIs().empty());

  UIManager::ShowUI(window);
  EXPECT_FALSE(Interactable(*game));
  UIManager::HideUI(window);
  UIManager::HideUI(window);  // closed twice: nothing left to re-enable
  EXPECT_TRUE(Interactable(*game));
  // Had the menu's entry survived the full screen's show, the second close would have popped it
  // and made the hidden menu interactable.
  EXPECT_FALSE(Interactable(*menu));
}

// At the second show the window is itself a visible screen, so it is disabled and stacked like
// one, and its own showing then makes it interactable again.
TEST_F(UIManagerTest, ReshowingAVisibleWindowStacksTheWindowItself) {
  auto* window = MakeScreen<Window>("Window");
  UIManager::ShowUI(window);
  UIManager::ShowUI(window);
  ASSERT_EQ(UIManager::disabledUIs().size(), 1u);
  EXPECT_EQ(UIManager::disabledUIs().top().Get(), window);
  EXPECT_TRUE(Interactable(*window));
}

TEST_F(UIManagerTest, YesNoWindowGetsItsCallbackJustBeforeItShows) {
  auto* menu = MakeScreen<FullScreen>("Menu");
  auto* question = MakeScreen<QuestionWindow>("Question");
  UIManager::ShowUI(menu);
  std::vector<bool> answers;
  UIManager::ShowUIAsync(question, [&answers](bool yes) { answers.push_back(yes); });
  EXPECT_EQ(question->visibleWhenHandedCallback, false);
  EXPECT_TRUE(Visible(*question));
  // The menu was shown over nothing and got 1, so the window gets 2, the same rule as for ShowUI.
  EXPECT_EQ(SortOrder(*question), 2);
  EXPECT_FALSE(Interactable(*menu));
  question->resultCallback(true);
  EXPECT_EQ(answers, std::vector<bool>{true});
}

// ShowUI does not make a screen visible by itself: that is left to the continuation given to the
// show hook, so a hook must pass it on or call it.
TEST_F(UIManagerTest, ScreenWhoseShowHookDropsTheContinuationStaysHidden) {
  auto* screen = MakeScreen<ForgetfulScreen>("Forgetful");
  UIManager::ShowUI(screen);
  EXPECT_FALSE(Visible(*screen));
}

TEST_F(UIManagerTest, NullScreensAreRefusedWithAWarning) {
  engine::LogCapture log;
  UIManager::ShowUI(nullptr);
  UIManager::ShowUIAsync(nullptr, [](bool) {});
  UIManager::HideUI(nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Tried to show a null UI reference"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Tried to hide a null UI reference"));
}

TEST_F(UIManagerTest, DestroyedStateScreenIsTreatedAsMissing) {
  auto* menu = MakeStateScreen<FullScreen>(State::mainMenu);
  engine::Destroy(&menu->sceneObject());
  world.Step();  // destroyed at the end of this frame, after the manager's tick showed it
  // Leaves the main menu first, since a request for the state that is already current would show
  // nothing and log nothing.
  UIManager::SetState(State::compendium);
  world.Step();
  // Starts only now because the compendium has no screen either, and its change would have logged
  // the same warning.
  engine::LogCapture log;
  UIManager::SetState(State::mainMenu);
  world.Step();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Tried to show a null UI reference"));
}

TEST_F(UIManagerTest, AttachedObjectsFollowTheScreen) {
  for (bool autoShow : {true, false}) {
    auto* screen = MakeScreen<FullScreen>(autoShow ? "Auto" : "Manual");
    engine::SceneObject* attached = engine::SceneObject::Create("Attached");
    screen->attachedSceneObjects.push_back(attached);
    screen->autoShowAttachedObjects = autoShow;

    UIManager::ShowUI(screen);
    EXPECT_EQ(attached->activeSelf(), autoShow);
    // Switched on by hand so that hiding has something to do in the manual pass too, where the
    // show left the object inactive.
    attached->SetActive(true);
    UIManager::HideUI(screen);
    EXPECT_FALSE(attached->activeSelf());
  }
}

}  // namespace
