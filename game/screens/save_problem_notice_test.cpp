/*
 * Runs the whole game in a test world over a data folder that cannot be made, and reads the
 * message dialog the player would see. One test answers it both ways, one checks how a folder
 * under the home folder is named, and the last checks that an ordinary world stays quiet. The
 * worlds are stepped a few frames before each look, since the notice is raised from a tick.
 */
#include "game/screens/save_problem_notice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/app/application.h"
#include "engine/scene/scene_object.h"
#include "engine/testing/temp_folder.h"
#include "engine/ui/text.h"
#include "game/screens/dialogs/message_dialog_window.h"
#include "game/testing/game_test_world.h"

namespace {

// A data folder under a plain file cannot be made, whoever runs the test (root included).
struct UnwritableFolder {
  engine::TempFolder parent{"lumarith-unwritable"};
  // Declared after parent because members are initialised in that order and this path is built
  // from it.
  std::filesystem::path path = parent.path() / "a-file" / "Lumarith";
  UnwritableFolder() { std::ofstream(parent.path() / "a-file") << "not a folder"; }
};

struct Case {
  const char* answer;
  bool quits;
};

class SaveProblemNoticeTest : public ::testing::TestWithParam<Case> {};

TEST_P(SaveProblemNoticeTest, TellsThePlayerOnceWhereTheFolderIsAndPlaysOnOrLeaves) {
  UnwritableFolder folder;
  GameTestWorld::Options options;
  options.userFolder = folder.path;
  GameTestWorld game(options);
  game.world().Steps(3);
  ASSERT_TRUE(MessageDialogWindow::IsShowing());
  const std::string message = MessageDialogWindow::Instance()->messageText->text();
  EXPECT_NE(message.find(folder.path.string()), std::string::npos) << message;

  // Yes plays on and no asks to quit, so the expected quit flag comes with the button's name.
  ASSERT_TRUE(game.world().ClickByName(GetParam().answer));
  game.world().Steps(3);
  EXPECT_FALSE(MessageDialogWindow::IsShowing());
  EXPECT_EQ(engine::Application::QuitRequested(), GetParam().quits);
  // Once a run: later failed saves say nothing more on screen.
  game.world().Steps(10);
  EXPECT_FALSE(MessageDialogWindow::IsShowing());
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveProblemNoticeTest,
                         ::testing::Values(Case{"MessageDialogYes", false},
                                           Case{"MessageDialogNo", true}));

// A folder under the home folder is named from "~/", short enough to read in the window.
TEST(SaveProblemNoticePathTest, AFolderUnderTheHomeFolderIsNamedFromATilde) {
  UnwritableFolder folder;
  const char* old = std::getenv("HOME");
  // Copied before setenv, which may invalidate the text getenv pointed at; old itself serves
  // afterwards only as a null check.
  const std::string saved = old ? old : "";
  setenv("HOME", folder.parent.path().c_str(), 1);
  {
    // The inner scope ends the game before HOME is put back, so its whole run sees the temporary
    // home.
    GameTestWorld::Options options;
    options.userFolder = folder.path;
    GameTestWorld game(options);
    game.world().Steps(3);
    ASSERT_TRUE(MessageDialogWindow::IsShowing());
    const std::string message = MessageDialogWindow::Instance()->messageText->text();
    EXPECT_NE(message.find("the folder ~/a-file/Lumarith cannot"), std::string::npos) << message;
    // The home part must be replaced by the tilde, not merely followed by the short form.
    EXPECT_EQ(message.find(folder.parent.path().string()), std::string::npos) << message;
  }
  // An unset HOME is unset again, as setting it to an empty string would be a different state.
  if (old)
    setenv("HOME", saved.c_str(), 1);
  else
    unsetenv("HOME");
}

TEST(SaveProblemNoticeQuietTest, AWritableFolderShowsNothing) {
  GameTestWorld game;
  // Ten frames, where three are enough for the dialog to show in the tests above, so its absence
  // is not mere lateness.
  game.world().Steps(10);
  EXPECT_FALSE(MessageDialogWindow::IsShowing());
}

}  // namespace
