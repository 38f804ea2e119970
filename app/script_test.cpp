/*
 * Checks the script reader in two stages: Script::Parse on text held in memory, and Script::Load
 * on paths in the file system. Parse gives back either the whole list of actions, each carrying
 * its source line and its arguments in typed fields, or no script at all plus an error message.
 * The accepted scripts are checked field by field, the refused ones by a fragment of their
 * message. The bounds on waits and counts are tried from both sides, since a scripted run must
 * come to an end. The file tests reuse one small valid script that is damaged in many ways on
 * disk.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include "engine/testing/damaged_files.h"
#include "engine/testing/temp_folder.h"

namespace {

using Kind = ScriptAction::Kind;

// The position in this text fixes both the index and the line checked below, so a new action
// belongs at the end or the later checks must shift.
TEST(ScriptTest, ReadsEveryActionWithItsLine) {
  const auto script = Script::Parse(R"(# a comment
click "Play Button"
tap-pair
tap-pairs 3
tap-pairs all   # to the end
tap-one
tap "Red Apple"
drag 0.25 0.5 0.75 0.5 4
wheel -1.5
key escape
wait 2.5
wait-frames 10
wait-state pointsGameWon 12
screenshot "shots/the end.png"
expect-state gameInProgress
expect-text ScoreText "1,250"
expect-cubes 0
expect-drawn
play-to-end 600
time-scale 4
slide EffectsVolume 0.25
expect-value EffectsVolume 0.25
wait-quit 5

quit
)",
                                    nullptr);
  // The fatal form is needed here: going on would dereference an empty optional, and the size
  // check below guards the indexing in the same way.
  ASSERT_TRUE(script.has_value());
  const auto& a = script->actions;
  ASSERT_EQ(a.size(), 23u);
  EXPECT_EQ(a[0].kind, Kind::Click);
  EXPECT_EQ(a[0].text, "Play Button");
  EXPECT_EQ(a[0].line, 2);
  EXPECT_EQ(a[2].count, 3);
  // The word "all" is stored as a special count, and the trailing remark on that script line is
  // dropped.
  EXPECT_EQ(a[3].count, ScriptAction::kAllPairs);
  EXPECT_EQ(a[4].kind, Kind::TapOne);
  EXPECT_EQ(a[5].text, "Red Apple");
  // Exact comparison works because 0.25, 0.5 and 0.75 have exact binary forms.
  EXPECT_EQ(a[6].from, glm::vec2(0.25f, 0.5f));
  EXPECT_EQ(a[6].to, glm::vec2(0.75f, 0.5f));
  EXPECT_EQ(a[6].count, 4);
  EXPECT_FLOAT_EQ(a[7].number, -1.5f);
  EXPECT_EQ(a[8].text, "escape");
  EXPECT_FLOAT_EQ(a[9].number, 2.5f);
  EXPECT_EQ(a[10].count, 10);
  EXPECT_EQ(a[11].state, UIManager::State::pointsGameWon);
  EXPECT_FLOAT_EQ(a[11].number, 12.0f);
  EXPECT_EQ(a[12].text, "shots/the end.png");
  EXPECT_EQ(a[13].state, UIManager::State::gameInProgress);
  EXPECT_EQ(a[14].expected, "1,250");
  EXPECT_EQ(a[17].kind, Kind::PlayToEnd);
  EXPECT_FLOAT_EQ(a[17].number, 600.0f);
  EXPECT_EQ(a[18].kind, Kind::TimeScale);
  EXPECT_FLOAT_EQ(a[18].number, 4.0f);
  EXPECT_EQ(a[19].kind, Kind::Slide);
  EXPECT_EQ(a[19].text, "EffectsVolume");
  EXPECT_FLOAT_EQ(a[19].number, 0.25f);
  EXPECT_EQ(a[20].kind, Kind::ExpectValue);
  EXPECT_EQ(a[21].kind, Kind::WaitQuit);
  EXPECT_FLOAT_EQ(a[21].number, 5.0f);
  EXPECT_EQ(a[22].kind, Kind::Quit);
  EXPECT_EQ(a[22].line, 25);
}

TEST(ScriptTest, ReadsAWrongPairTap) {
  const auto script = Script::Parse("tap-wrong-pair\n", nullptr);
  ASSERT_TRUE(script.has_value());
  ASSERT_EQ(script->actions.size(), 1u);
  EXPECT_EQ(script->actions[0].kind, Kind::TapWrongPair);
  std::string error;
  // An argument the action does not take refuses the script instead of being ignored.
  EXPECT_FALSE(Script::Parse("tap-wrong-pair 2\n", &error).has_value());
  EXPECT_NE(error.find("usage: tap-wrong-pair"), std::string::npos) << error;
}

// Each case pairs a script with a fragment its error must contain, so the rest of the wording may
// change freely.
TEST(ScriptTest, AMistakeNamesItsLine) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"wait 1\nfly away", "line 2: no action fly"},
      {"wait-state nowhere", "no screen state nowhere"},
      {"drag 0 0 2 0", "fractions"},
      {"drag 0 0 1", "usage: drag"},
      {"tap-pairs none", "number of pairs or all"},
      {"click \"Play", "quote is not closed"},
      {"key banana", "no key banana"},
      {"wait -1", "wait wants seconds"},
      {"expect-text OnlyName", "usage: expect-text"},
      {"quit now", "usage: quit"},
      {"play-to-end soon", "timeout in seconds"},
      {"time-scale 0", "factor above 0"},
      {"slide EffectsVolume", "usage: slide"},
      {"slide EffectsVolume 1.5", "fraction of the slider's range"},
      {"expect-value EffectsVolume loud", "fraction of the slider's range"},
      {"wait-quit soon", "wait-quit wants a timeout"},
      // Numbers that would hang the run or never end it.
      {"wait nan", "wait wants seconds"},
      {"wait inf", "wait wants seconds"},
      {"wait 3601", "wait wants seconds"},
      {"wait-state gameLost inf", "wait-state wants a timeout"},
      {"wait-state gameLost nan", "wait-state wants a timeout"},
      {"wait-frames 2147483647", "wait-frames wants a number of frames"},
      {"wait-frames 99999999999", "wait-frames wants a number of frames"},
      {"wait-quit inf", "wait-quit wants a timeout"},
      {"play-to-end nan", "play-to-end wants a timeout"},
      {"play-to-end 1e30", "play-to-end wants a timeout"},
      {"time-scale inf", "factor above 0"},
      {"time-scale nan", "factor above 0"},
      {"wheel nan", "number of notches"},
      {"wheel -inf", "number of notches"},
      {"slide EffectsVolume nan", "fraction of the slider's range"},
      {"drag nan 0 1 1", "fractions"},
      {"drag 0 0 1 1 2147483647", "steps"},
      {"tap-pairs 2147483647", "number of pairs"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a message left by one case cannot satisfy the next.
    std::string error;
    EXPECT_FALSE(Script::Parse(c.text, &error).has_value()) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(ScriptTest, StateNamesGoBothWays) {
  for (const auto state :
       {UIManager::State::mainMenu, UIManager::State::gameLost, UIManager::State::instructions}) {
    EXPECT_EQ(Script::StateNamed(Script::StateName(state)), state);
  }
  // Names are matched with their case: mainMenu is a state, MainMenu is not.
  EXPECT_FALSE(Script::StateNamed("MainMenu").has_value());
}

TEST(ScriptTest, TheLongestWaitsThatArePassReadBack) {
  // The inclusive upper bounds: 3600 seconds is read here while 3601 is refused above, and 216000
  // frames is that same hour at 60 frames a second.
  const auto script =
      Script::Parse("wait 3600\nwait-frames 216000\nwait-state gameLost 3600\n", nullptr);
  ASSERT_TRUE(script.has_value());
  EXPECT_EQ(script->actions[1].count, 216000);
}

TEST(ScriptTest, AScriptOfTooManyActionsIsRefused) {
  std::string text;
  // One action per line makes the action count equal the line number, so the error must point at
  // the 100001st action.
  for (int i = 0; i < 100001; ++i) text += "tap-pair\n";
  std::string error;
  EXPECT_FALSE(Script::Parse(text, &error).has_value());
  EXPECT_NE(error.find("line 100001"), std::string::npos) << error;
}

// What stands at the script's path is judged before a byte is read: a pipe would hang the run,
// /dev/zero would fill the memory, and a folder would play as an empty script that passes.
TEST(ScriptFileTest, AnythingButAScriptFileIsAClearError) {
  engine::TempFolder folder("lumarith-script");
  // Valid as it stands, so a refusal below comes from the damage and not from the text.
  const std::string good = "wait-frames 2\nexpect-state mainMenu\nquit\n";
  int refused = 0;
  for (const engine::DamagedFile& damaged :
       engine::MakeDamagedFiles(folder.path(), good, ".script")) {
    SCOPED_TRACE(damaged.kind);
    std::string error;
    const auto script = Script::Load(damaged.path, &error);
    // A script cut short or with a byte changed may still read; it is then played as it stands.
    if (damaged.kind.starts_with("cut") || damaged.kind.starts_with("byte") ||
        damaged.kind == "empty")
      continue;
    ++refused;
    EXPECT_FALSE(script.has_value());
    EXPECT_NE(error.find(damaged.path.string()), std::string::npos) << error;
  }
  // Keeps the loop from passing emptily if the helper made too few kinds of damage or the skipped
  // names came to cover them all.
  EXPECT_GE(refused, 7);
  std::string error;
  EXPECT_FALSE(Script::Load("/dev/zero", &error).has_value());
  EXPECT_NE(error.find("a device"), std::string::npos) << error;
}

}  // namespace
