/*
 * Checks the markup parser by comparing whole run lists, so text, size, colour, bold, italic and
 * run boundaries are tested together. The table cases call RichText::Parse directly with a base of
 * size 14 and white. The last test sends markup through a Text component instead, where later
 * changes of size, colour and markup mode must show in its runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

const glm::vec4 kWhite{1.0f};
const glm::vec4 kRed{1, 0, 0, 1};

// The defaults must equal the base style the table test passes to Parse, because a case that names
// no size or colour expects text in that style.
TextRun StyledRun(const char* text, float size = 14.0f, glm::vec4 color = kWhite, bool bold = false,
                  bool italic = false) {
  return {text, size, color, bold, italic};
}

struct RichCase {
  const char* name;
  const char* source;
  std::vector<TextRun> expected;
};

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, ParsesIntoStyledRuns) {
  std::vector<TextRun> runs;
  RichText::Parse(GetParam().source, 14.0f, kWhite, runs);
  EXPECT_EQ(runs, GetParam().expected);
}

// Sizes work from the base of 14: 150% gives 21, while 50% inside size 20 gives 10. In
// ClosedOutOfOrder, </b> ends bold although the size tag opened later, so "y" keeps size 20 and
// loses only bold. Refused tags give a single run, since their literal text merges with neighbours
// of equal style.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextTest,
    ::testing::Values(
        RichCase{"Plain", "Score: 10", {StyledRun("Score: 10")}},
        RichCase{"PercentSize",
                 "<size=150%>Locked</size>\nGoal",
                 {StyledRun("Locked", 21), StyledRun("\nGoal")}},
        RichCase{"AbsoluteSizes",
                 "<size=20>a</size><size=8px>b</size>",
                 {StyledRun("a", 20), StyledRun("b", 8)}},
        RichCase{"HexWithAlpha",
                 "<color=#FF000080>a</color>b",
                 {StyledRun("a", 14, {1, 0, 0, 128 / 255.0f}), StyledRun("b")}},
        RichCase{"NestedNamedColourAndSize",
                 "<color=red><size=20>x</size>y</color>z",
                 {StyledRun("x", 20, kRed), StyledRun("y", 14, kRed), StyledRun("z")}},
        RichCase{"PercentOfEnclosing", "<size=20><size=50%>h</size></size>", {StyledRun("h", 10)}},
        RichCase{"BoldItalic", "<b><i>x</i></b>", {StyledRun("x", 14, kWhite, true, true)}},
        RichCase{"ClosedOutOfOrder",
                 "<b><size=20>x</b>y</size>",
                 {StyledRun("x", 20, kWhite, true), StyledRun("y", 20)}},
        RichCase{"StrayBracketStays", "a < b", {StyledRun("a < b")}},
        RichCase{"UnknownTagStays", "<wave>t</wave>", {StyledRun("<wave>t</wave>")}},
        RichCase{"MalformedColourStays",
                 "<color=#GG0000>x</color>",
                 {StyledRun("<color=#GG0000>x</color>")}},
        RichCase{"CloseWithoutOpenStays", "</size>x", {StyledRun("</size>x")}},
        RichCase{"EmptyTagsLeaveNoRuns", "<b></b>", {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RichTextTest, PlainTextDropsOnlyMarkup) {
  EXPECT_EQ(RichText::PlainText("<size=150%>Locked</size>\n<color=#00FF00>5</color> < 6"),
            "Locked\n5 < 6");
}

TEST(TextTest, RunsFollowLabelSizeAndColourChanges) {
  HeadlessWorld world;
  auto* label = SceneObject::Create("label")->AddComponent<Text>();
  label->SetText("<size=200%>3</size> x Combo!");
  label->SetFontSize(10);
  // 200% of 10 gives 20. The size was set after the text, so runs fixed at SetText would still
  // have the old size.
  EXPECT_EQ(label->runs(),
            (std::vector<TextRun>{StyledRun("3", 20, kWhite), StyledRun(" x Combo!", 10)}));
  label->SetColor(kRed);  // a colour tween on the label must recolour every run
  EXPECT_EQ(label->runs().back().color, kRed);
  label->SetRichText(false);
  // With markup off the tags are ordinary text in one run, at the label's own size and the red set
  // above.
  EXPECT_EQ(label->runs(),
            (std::vector<TextRun>{StyledRun("<size=200%>3</size> x Combo!", 10, kRed)}));
  EXPECT_EQ(label->plainText(), "<size=200%>3</size> x Combo!");
}

}  // namespace
}  // namespace engine
