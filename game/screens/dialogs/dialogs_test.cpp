/*
 * Plays the dialogs in a headless world, above a menu screen with one button that counts its
 * clicks. The tests open a window through UIManager, or the standard dialog through its own Show,
 * click buttons by their scene names and compare what the callbacks pushed into `answers`. Clicks
 * on the menu's button show whether the screen below is blocked or awake again. Steps of the world
 * matter: the windows answer within the click itself, while the standard dialog answers one frame
 * later.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/button_action.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/dialogs/dialog_layouts.h"
#include "game/screens/game_ui.h"
#include "game/screens/ui_manager.h"
#include "game/screens/windows/window_motion.h"

namespace {

using Velmor::StandardDialog::StandardDialog;

// Pairs a button's scene name with the answer that a click on it must give.
struct AnswerCase {
  const char* button;
  bool answer;
};

class DialogsTest : public ::testing::Test {
 protected:
  // The manager exists before the menu is handed to it as the main menu's screen, and the closing
  // step gives the new objects one frame before a test begins.
  void SetUp() override {
    engine::SceneObject::Create("UIManager")->AddComponent<UIManager>();
    // A full screen under the dialogs, with one control of its own.
    engine::SceneObject* menuObject = engine::SceneObject::Create("Menu");
    menuObject->AddComponent<engine::Canvas>();
    menuObject->AddComponent<engine::Image>();
    engine::SceneObject* buttonObject = engine::SceneObject::Create("MenuButton", menuObject);
    buttonObject->AddComponent<engine::Image>();
    engine::ButtonAction::Bind(*buttonObject->AddComponent<engine::Button>(),
                               [this] { ++menuClicks; });
    menu = menuObject->AddComponent<GameUI>();
    UIManager::SetStateScreen(UIManager::State::mainMenu, menu);
    world.Step();
  }

  // Declared first and so destroyed last, after the counter and the answers that the lambdas write
  // to; nothing should call back while the world is being torn down.
  engine::HeadlessWorld world;
  GameUI* menu = nullptr;
  int menuClicks = 0;
  std::vector<bool> answers;
};

class MessageDialogAnswerTest : public DialogsTest,
                                public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MessageDialogAnswerTest, AnswerReachesTheCallerAndTheScreenBelowWakesUp) {
  MessageDialogWindow* dialog = BuildMessageDialogWindow();
  ASSERT_EQ(MessageDialogWindow::Instance(), dialog);
  // Building registers the window at once but does not show it; no step is needed for either.
  EXPECT_FALSE(MessageDialogWindow::IsShowing());

  dialog->SetMessage("Restart game?");
  UIManager::ShowUIAsync(dialog, [this](bool yes) { answers.push_back(yes); });
  EXPECT_TRUE(MessageDialogWindow::IsShowing());
  EXPECT_EQ(dialog->messageText->text(), "Restart game?");
  {
    // The click has to fail because the dialog covers the menu. The log is captured for this block
    // only, so later clicks log as usual.
    engine::LogCapture covered;
    EXPECT_FALSE(world.ClickByName("MenuButton"));
  }

  ASSERT_TRUE(world.ClickByName(GetParam().button));
  // No step comes between the click and this check: Close must call back synchronously.
  EXPECT_EQ(answers, std::vector<bool>{GetParam().answer});
  EXPECT_FALSE(MessageDialogWindow::IsShowing());
  EXPECT_TRUE(menu->canvasGroup->interactable());
  ASSERT_TRUE(world.ClickByName("MenuButton"));
  // Exactly one click: the earlier, covered one must not have been counted or kept for later.
  EXPECT_EQ(menuClicks, 1);
}

// The button's name becomes the last part of the test's name. GoogleTest allows only letters,
// digits and underscores there, so button names used as cases must keep to them.
INSTANTIATE_TEST_SUITE_P(Answers, MessageDialogAnswerTest,
                         ::testing::Values(AnswerCase{"MessageDialogYes", true},
                                           AnswerCase{"MessageDialogNo", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.button); });

// Closing does not use up the callback: the second Close reaches the same one although the window
// is already hidden, and both answers arrive in order.
TEST_F(DialogsTest, MessageDialogKeepsItsCallbackUntilReplaced) {
  MessageDialogWindow* dialog = BuildMessageDialogWindow();
  UIManager::ShowUIAsync(dialog, [this](bool yes) { answers.push_back(yes); });
  dialog->Close(true);
  dialog->Close(false);  // a control bound directly, without a new show
  // The extra parentheses are needed because the macro would take the comma inside the braces as a
  // separator between its arguments.
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

// The callback shows the same window again while its Close is still running. The new show has to
// win, so the window must still be up after the first click, and the new callback must replace the
// one being run. The first callback records nothing, which is why only the second answer, false,
// is in the list.
TEST_F(DialogsTest, AnswerMayAskTheNextQuestionAtOnce) {
  MessageDialogWindow* dialog = BuildMessageDialogWindow();
  UIManager::ShowUIAsync(dialog, [this, dialog](bool) {
    dialog->SetMessage("Abandon current game and return to main menu?");
    UIManager::ShowUIAsync(dialog, [this](bool yes) { answers.push_back(yes); });
  });
  ASSERT_TRUE(world.ClickByName("MessageDialogYes"));
  EXPECT_TRUE(MessageDialogWindow::IsShowing());
  ASSERT_TRUE(world.ClickByName("MessageDialogNo"));
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(menu->canvasGroup->interactable());
}

// ShowUI passes no callback and this window never had one, so the click must close it and wake the
// menu without calling anything.
TEST_F(DialogsTest, WindowClosedWithoutCallbackJustHides) {
  MessageDialogWindow* dialog = BuildMessageDialogWindow();
  UIManager::ShowUI(dialog);
  ASSERT_TRUE(world.ClickByName("MessageDialogYes"));
  EXPECT_FALSE(MessageDialogWindow::IsShowing());
  EXPECT_TRUE(menu->canvasGroup->interactable());
}

TEST_F(DialogsTest, ExitWindowAnswersYesAndNo) {
  ExitGameWindow* exitWindow = BuildExitGameWindow();
  ASSERT_EQ(ExitGameWindow::Instance(), exitWindow);
  // The same window is shown twice in a row with no frame in between, so the second show also
  // covers reopening straight after an answer. The list keeps growing, hence the look at its last
  // entry only.
  for (const AnswerCase& c : {AnswerCase{"ExitGameNo", false}, AnswerCase{"ExitGameYes", true}}) {
    UIManager::ShowUIAsync(exitWindow, [this](bool yes) { answers.push_back(yes); });
    EXPECT_TRUE(exitWindow->IsShown());
    ASSERT_TRUE(world.ClickByName(c.button));
    EXPECT_FALSE(exitWindow->IsShown());
    EXPECT_EQ(answers.back(), c.answer);
  }
}

// A window leaves with a short exit: answered, it no longer counts as shown and lets the
// pointer through to the screen below at once, is drawn fading and drawing back a moment, then
// is gone; shown again half-way out, it turns round and stays.
TEST_F(DialogsTest, AClosingWindowPlaysItsExitThenGoesUnlessShownAgain) {
  ExitGameWindow* exitWindow = BuildExitGameWindow();
  const engine::SceneObject* card = world.Find("ExitGameCard");
  // The card is dereferenced near the end, so a failed lookup has to stop the test here.
  ASSERT_NE(card, nullptr);
  auto show = [&] {
    UIManager::ShowUIAsync(exitWindow, [this](bool yes) { answers.push_back(yes); });
  };
  show();
  // Lets the opening motion finish, so that the drop in alpha checked below comes from the exit.
  world.RunFor(0.5f);
  ASSERT_TRUE(world.ClickByName("ExitGameNo"));
  world.Step();
  EXPECT_FALSE(exitWindow->IsShown());
  EXPECT_TRUE(exitWindow->sceneObject().activeSelf());
  EXPECT_LT(exitWindow->canvasGroup->alpha(), 1.0f);
  // The window is still active and drawn at this point, yet the click must reach the menu beneath
  // it.
  ASSERT_TRUE(world.ClickByName("MenuButton"));
  EXPECT_EQ(menuClicks, 1);
  // The extra 0.05 seconds is a margin, so the check does not hang on the exact frame in which the
  // exit ends.
  world.RunFor(WindowMotion::kCloseDuration + 0.05f);
  EXPECT_FALSE(exitWindow->sceneObject().activeSelf());

  show();
  world.RunFor(0.5f);
  ASSERT_TRUE(world.ClickByName("ExitGameNo"));
  world.Step();
  // Only one frame of the exit has played. This show must also cancel the hiding that was under
  // way; otherwise the window would vanish during the next half second.
  show();
  EXPECT_TRUE(exitWindow->IsShown());
  world.RunFor(0.5f);
  EXPECT_TRUE(exitWindow->sceneObject().activeSelf());
  // Both the fade and the card's scale must return fully to 1, not stop where the exit was
  // interrupted.
  EXPECT_FLOAT_EQ(exitWindow->canvasGroup->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(card->transform().localScale().x, 1.0f);
  ASSERT_TRUE(world.ClickByName("ExitGameYes"));
  // Two No answers and the final Yes; turning the window round half-way adds no answer of its own.
  EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
}

class StandardDialogTest : public DialogsTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(StandardDialogTest, AnswersInTheFrameAfterTheClickOnceHidden) {
  StandardDialog* dialog = BuildStandardDialog();
  world.Step();
  EXPECT_FALSE(dialog->sceneObject().activeSelf());  // hidden from its first frame

  // Left empty until the callback runs, so "never answered" can be told apart from "answered while
  // hidden" and "answered while still shown".
  std::optional<bool> shownWhenAnswered;
  dialog->Show([&](bool answer) {
    answers.push_back(answer);
    shownWhenAnswered = dialog->sceneObject().activeSelf();
  });
  ASSERT_TRUE(world.ClickByName(GetParam().button));
  // The click alone neither answers nor hides the dialog; both wait for the next frame.
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(dialog->sceneObject().activeSelf());

  world.Step();
  EXPECT_EQ(answers, std::vector<bool>{GetParam().answer});
  // An empty optional does not equal false, so this also fails if the callback was never called.
  // It must find the dialog already hidden, which lets a callback open something else in its
  // place.
  EXPECT_EQ(shownWhenAnswered, false);
  // Two more frames make sure the answer is given once and not repeated every frame.
  world.Steps(2);
  EXPECT_EQ(answers.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, StandardDialogTest,
                         ::testing::Values(AnswerCase{"StandardDialogOkay", true},
                                           AnswerCase{"StandardDialogCancel", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.button); });

}  // namespace
