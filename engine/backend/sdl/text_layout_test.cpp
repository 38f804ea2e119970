/*
 * Checks TextLayouter with real font files by laying out short strings and looking at the bounds,
 * line counts and glyph pens that come back. The suite loads its faces once into a shared list,
 * and Lay builds a fresh layouter over them for one request, so no buffer carries over between
 * calls. Width measures unwrapped text, from which the tests derive box sizes and comparisons, so
 * few expectations depend on a font's own numbers.
 */
#include "engine/backend/sdl/text_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine::sdl {
namespace {

const std::filesystem::path kFonts = std::filesystem::path(LUMARITH_ASSETS_DIR) / "fonts";
// The values index `faces` and serve as regularFace, so they must keep the order of the file list
// in SetUpTestSuite.
enum Face { kBody, kBodyBold, kDisplay };

class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* file : {"Inter-Regular.otf", "Inter-Bold.otf", "Quicksand-Bold.ttf"}) {
      std::string error;
      faces.push_back(FontFace::Load(kFonts / file, &error));
      ASSERT_NE(faces.back(), nullptr) << error;
    }
  }
  static void TearDownTestSuite() { faces.clear(); }

  // pixelsPerUnit stays at 1, so `size` is also the pixel size; the default box of zero width
  // never wraps.
  TextLayout Lay(std::string_view text, glm::vec2 box = glm::vec2(0.0f),
                 TextAnchor alignment = TextAnchor::UpperLeft, Face face = kBody,
                 float size = 28.0f, Figures figures = Figures::Proportional) {
    std::vector<FontFace*> raw;
    for (const auto& f : faces) raw.push_back(f.get());
    TextLayouter layouter(raw);
    TextLayoutRequest request;
    request.text = text;
    request.fontSize = size;
    request.box = box;
    request.alignment = alignment;
    request.regularFace = face;
    // Bold runs of the body face switch to its bold file; the other faces stand in for their own
    // bold.
    request.boldFace = face == kBody ? kBodyBold : face;
    request.figures = figures;
    TextLayout layout;
    layouter.Layout(request, layout);
    return layout;
  }
  float Width(std::string_view text, Face face = kBody, Figures figures = Figures::Proportional) {
    // The empty box and alignment mean no wrapping and upper left. The width is the sum of the
    // advances up to the last inked glyph, not rounded to pixels.
    return Lay(text, {}, {}, face, 28.0f, figures).bounds.width();
  }

  static inline std::vector<std::unique_ptr<FontFace>> faces;
};

TEST_F(TextLayoutTest, PairsTheFaceKernsSitCloserThanTheirLettersAlone) {
  for (Face face : {kBody, kDisplay}) {
    for (std::string_view pair : {"AV", "To", "Yo"}) {
      const std::string a(pair.substr(0, 1));
      const std::string b(pair.substr(1, 1));
      // Without kerning the pair would be as wide as its two letters together; the half pixel
      // keeps a rounding error from passing for a kern.
      EXPECT_LT(Width(pair, face), Width(a, face) + Width(b, face) - 0.5f)
          << pair << " in " << faces[face]->name();
    }
  }
}

TEST_F(TextLayoutTest, AsTabularFiguresEveryDigitTakesTheSameWidthInBothFaces) {
  for (Face face : {kBody, kDisplay}) {
    const float ones = Width("1111", face, Figures::Tabular);
    for (std::string_view digits : {"0000", "4444", "7777", "8888", "1234"})
      EXPECT_FLOAT_EQ(Width(digits, face, Figures::Tabular), ones)
          << digits << " in " << faces[face]->name();
    // A proportional "1" would be far narrower than an "8".
    EXPECT_GT(ones, Width("il", face, Figures::Tabular));
  }
}

TEST_F(TextLayoutTest, InRunningTextDigitsKeepTheirOwnWidthsSoElevenReadsAsOneNumber) {
  for (Face face : {kBody, kDisplay}) {
    // "11" as wide as "88" reads "1 1": a one is set narrower than an eight.
    EXPECT_LT(Width("11", face), Width("88", face) - 1.0f) << faces[face]->name();
    EXPECT_LT(Width("Found 11 Fragments", face),
              Width("Found 11 Fragments", face, Figures::Tabular))
        << faces[face]->name();
  }
}

TEST_F(TextLayoutTest, LinesBreakAtNewlinesAndAtTheLastSpaceBeforeTheEdge) {
  // Three newlines make four lines: the empty one between the two adjacent newlines counts.
  EXPECT_EQ(Lay("one\ntwo\n\nfour").lines, 4);

  const std::string sentence = "The quick brown fox jumps over the lazy dog again and again";
  const float wide = Width(sentence);
  const TextLayout wrapped = Lay(sentence, {wide / 3.0f, 400.0f});
  EXPECT_GE(wrapped.lines, 3);
  EXPECT_LE(wrapped.bounds.width(), wide / 3.0f + 0.5f);
  // Nothing is lost: every letter still has its glyph.
  EXPECT_EQ(wrapped.glyphs.size(), Lay(sentence).glyphs.size());

  // A word longer than the box stays whole on its line.
  EXPECT_EQ(Lay("Unbreakable", {10.0f, 100.0f}).lines, 1);
}

TEST_F(TextLayoutTest, APathWiderThanTheBoxBreaksAfterItsSlashesAndStaysInside) {
  const std::string sentence =
      "the folder /home/player/.local/share/lumarith-games/Lumarith cannot be written";
  const float box = Width(sentence) / 3.0f;
  const TextLayout wrapped = Lay(sentence, {box, 600.0f});
  EXPECT_GE(wrapped.lines, 3);
  EXPECT_LE(wrapped.bounds.max().x, box + 0.5f);
  EXPECT_GE(wrapped.bounds.min.x, -0.5f);
  EXPECT_EQ(wrapped.glyphs.size(), Lay(sentence).glyphs.size());
  // The path's second line starts just after a slash: "/home/" fits, the rest comes on.
  const std::string path = "/home/player/lumarith";
  // The extra pixel lets the first 13 characters fit and the 'l' after them overflow, so
  // BreakLines cuts after the slash at index 12.
  const TextLayout split = Lay(path, {Width("/home/player/") + 1.0f, 200.0f});
  ASSERT_EQ(split.lines, 2);
  // One glyph per character, with no spaces to leave out, lets string positions serve as glyph
  // indices below.
  ASSERT_EQ(split.glyphs.size(), path.size());
  const std::size_t second = std::string("/home/player/").size();
  EXPECT_EQ(split.glyphs[second - 1].pen.y, split.glyphs[0].pen.y);
  EXPECT_LT(split.glyphs[second].pen.y, split.glyphs[0].pen.y);
}

TEST_F(TextLayoutTest, TheAlignmentPlacesTheLinesInTheBox) {
  const glm::vec2 box(400.0f, 200.0f);
  const Rect left = Lay("Score", box, TextAnchor::UpperLeft).bounds;
  const Rect centre = Lay("Score", box, TextAnchor::MiddleCenter).bounds;
  const Rect right = Lay("Score", box, TextAnchor::LowerRight).bounds;
  EXPECT_NEAR(left.min.x, 0.0f, 0.5f);
  EXPECT_NEAR(left.max().y, box.y, 1.0f);
  EXPECT_NEAR(centre.center().x, box.x / 2, 1.0f);
  EXPECT_NEAR(centre.center().y, box.y / 2, 1.0f);
  EXPECT_NEAR(right.max().x, box.x, 0.5f);
  // The bottom lands at the line height less ascent and descent, so this needs a face whose line
  // height is about their sum.
  EXPECT_NEAR(right.min.y, 0.0f, 1.0f);
  // Each line centres on its own.
  const TextLayout two = Lay("Wide line here\nnarrow", box, TextAnchor::UpperCenter);
  EXPECT_EQ(two.lines, 2);
  EXPECT_NEAR(two.bounds.center().x, box.x / 2, 1.0f);
}

TEST_F(TextLayoutTest, MarkupSetsSizeFaceColourAndSlantPerRun) {
  const TextLayout layout = Lay("a<size=200%>b</size><b>c</b><color=#FF0000>d</color><i>e</i>");
  // Tags yield no glyphs, so the letters are glyphs 0 to 4, each from its own run and with its own
  // style.
  ASSERT_EQ(layout.glyphs.size(), 5u);
  EXPECT_EQ(layout.glyphs[0].pixelSize, 28);
  EXPECT_EQ(layout.glyphs[1].pixelSize, 56);
  EXPECT_EQ(layout.glyphs[2].face, kBodyBold);
  const LaidStyle& red = layout.styles[layout.glyphs[3].style];
  EXPECT_FALSE(red.usesLabelColor);
  EXPECT_EQ(red.color, glm::vec4(1, 0, 0, 1));
  EXPECT_TRUE(layout.styles[layout.glyphs[0].style].usesLabelColor);
  EXPECT_TRUE(layout.styles[layout.glyphs[4].style].italic);
  // All on one baseline, which the tall run pushes down.
  for (const LaidGlyph& g : layout.glyphs) EXPECT_EQ(g.pen.y, layout.glyphs[0].pen.y);
  // The box has no height, so the line's top is at 0 and the baseline below it is negative; the 56
  // pixel run's larger ascent pushes it further down.
  EXPECT_LT(layout.glyphs[0].pen.y, Lay("a").glyphs[0].pen.y);
}

TEST_F(TextLayoutTest, TextTooSmallToSeeLaysOutNothing) {
  // 0.1 pixels is below the half pixel limit, so PixelSizeFor gives 0 and nothing is shaped.
  EXPECT_TRUE(Lay("tiny", {}, {}, kBody, 0.1f).glyphs.empty());
  EXPECT_EQ(TextLayouter::PixelSizeFor(28.0f, 1.5f), 42);
  EXPECT_EQ(TextLayouter::PixelSizeFor(10000.0f, 1.0f), 512);
}

}  // namespace
}  // namespace engine::sdl
