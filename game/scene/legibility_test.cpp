// Every text the interface draws reads against what is drawn behind it, at the contrast WCAG AA
// asks: 4.5:1 for body text, 3:1 for large text. The screens are reached as a player reaches
// them, in a portrait and a landscape window, and measured as they are drawn: for each label,
// the pictures drawn before it that cover its middle (each the colour of its sprite in the
// interface sheet at that point, times its tint and alpha), laid over the colours behind the
// block. Texts that float over the block itself, whose designs may be any colour, must carry a
// ring their ink reads against.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backend/headless/headless_world.h"
#include "engine/render/png_file.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_draw_order.h"
#include "game/block/cubes_collection.h"
#include "game/economy/daily_bonus_manager.h"
#include "game/rules/game.h"
#include "game/screens/background.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"
#include "game/testing/screen_driver.h"

namespace {

using State = UIManager::State;
using Colour = glm::vec3;  // opaque sRGB, 0..1

// WCAG 2: relative luminance and contrast ratio.
float Luminance(Colour c) {
  const auto linear = [](float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}
float Contrast(Colour a, Colour b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

constexpr float kBodyTarget = 4.5f;
constexpr float kLargeTarget = 3.0f;
// WCAG's large text is 24 px and up. The canvas is 800 units across the narrowest window the
// game lays out for (540 pixels), so 24 px is about 36 units.
constexpr float kLargeUnits = 24.0f * 800.0f / 540.0f;

std::string Hex(Colour c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
  return text;
}

// The interface's pictures, read once, by texture name.
class Pictures {
 public:
  // The straight colour and alpha of `image`'s sprite at `point` (screen pixels) of `rect`.
  glm::vec4 At(const engine::Image& image, const engine::Rect& rect, glm::vec2 point) {
    const engine::Sprite& sprite = image.sprite();
    if (sprite.texture.empty()) return glm::vec4(1.0f);
    const engine::Texture* texture = Texture(sprite.texture);
    if (!texture) return glm::vec4(1.0f);
    // A nine-sliced picture stretches its middle under a label; others map point for point.
    glm::vec2 where = sprite.uv.center();
    if (!sprite.hasBorder() && rect.size.x > 0 && rect.size.y > 0)
      where = sprite.uv.min + sprite.uv.size * glm::clamp((point - rect.min) / rect.size,
                                                          glm::vec2(0.0f), glm::vec2(1.0f));
    const glm::ivec2 texel =
        glm::clamp(glm::ivec2(where * glm::vec2(texture->width(), texture->height())),
                   glm::ivec2(0), glm::ivec2(texture->width() - 1, texture->height() - 1));
    const engine::Color32 p = texture->GetPixel(texel.x, texel.y);
    return glm::vec4(p.r, p.g, p.b, p.a) / 255.0f;
  }

 private:
  const engine::Texture* Texture(const std::string& name) {
    auto found = textures_.find(name);
    if (found == textures_.end()) {
      std::filesystem::path path = std::filesystem::path(LUMARITH_ASSETS_DIR) / "textures" / name;
      if (path.extension().empty()) path += ".png";
      found = textures_.emplace(name, engine::LoadPng(path, name)).first;
    }
    return found->second.get();
  }

  std::map<std::string, std::shared_ptr<engine::Texture>> textures_;
};

std::vector<engine::DrawnGraphic> DrawnNow() {
  std::vector<engine::DrawnGraphic> all, one;
  std::vector<engine::Canvas*> canvases;
  engine::UiDrawOrder::Canvases(canvases);
  for (const engine::Canvas* canvas : canvases) {
    engine::UiDrawOrder::Graphics(*canvas, one);
    all.insert(all.end(), one.begin(), one.end());
  }
  return all;
}

// Texts that float over the block: nothing of the interface lies behind them.
bool OverTheBlock(const engine::Text& text) {
  const std::string& name = text.sceneObject().name();
  return name == "ComboText" || name == "MissedIt";
}

class LegibilityTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  void SetUp() override {
    world.SetScreenSize(GetParam().x, GetParam().y);
    world.Step();
    for (int frame = 0; frame < 600 && DailyBonusManager::startUpPending(); ++frame) world.Step();
    Settle();
  }

  void Settle() { world.RunFor(1.0f); }

  // Every drawn text of the screen as it stands, measured against what lies behind its middle.
  void Measure(const std::string& where) {
    const std::vector<engine::DrawnGraphic> drawn = DrawnNow();
    const Background* background = Background::Instance();
    ASSERT_NE(background, nullptr);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      const auto* text = dynamic_cast<const engine::Text*>(drawn[i].graphic);
      // A label fading in or out, or of a switched-off control, is not read as it stands.
      if (!text || text->plainText().empty() || drawn[i].alpha < 0.99f) continue;
      ++measured;
      const glm::vec2 middle = drawn[i].screenRect.center();
      // Behind the interface: the block's background, from its top colour to its bottom one.
      std::vector<Colour> behind = {Colour(background->colour()), Colour(background->topColour())};
      for (std::size_t k = 0; k < i; ++k) {
        const auto* image = dynamic_cast<const engine::Image*>(drawn[k].graphic);
        if (!image || !drawn[k].screenRect.Contains(middle)) continue;
        const glm::vec4 p = pictures.At(*image, drawn[k].screenRect, middle);
        const float alpha = p.a * drawn[k].alpha;
        const Colour colour = Colour(p) * Colour(image->color());
        for (Colour& c : behind) c = glm::mix(c, colour, alpha);
      }
      const bool large = text->fontSize() >= kLargeUnits;
      const float target = large ? kLargeTarget : kBodyTarget;
      for (const engine::TextRun& run : text->runs()) {
        const Colour ink(run.color);
        float worst = 21.0f;
        Colour against(0.0f);
        for (const Colour& c : behind)
          if (Contrast(ink, c) < worst) worst = Contrast(ink, c), against = c;
        if (worst + 0.005f < target)
          failures << where << ": \"" << text->plainText() << "\" (" << text->sceneObject().name()
                   << ") " << Hex(ink) << " on " << Hex(against) << " is " << worst << ":1, needs "
                   << target << ":1\n";
      }
    }
  }

  GameTestWorld test;
  engine::HeadlessWorld& world = test.world();
  ScreenDriver driver{world};
  Pictures pictures;
  std::ostringstream failures;
  int measured = 0;
};

TEST_P(LegibilityTest, EveryTextOnEveryScreenReadsAgainstWhatLiesBehindIt) {
  Measure("main menu");
  ASSERT_TRUE(driver.Tap("MainMenuPlay"));
  Settle();
  Measure("choose game");
  ASSERT_TRUE(driver.Tap("ChooseGame_StandardGame"));
  Settle();
  Measure("game options");
  ASSERT_TRUE(driver.Tap("OptionsCancel"));
  Settle();
  // Cancelled options go back to the choice of game.
  if (driver.Shows("ChooseGameCancel")) {
    ASSERT_TRUE(driver.Tap("ChooseGameCancel"));
    Settle();
  }
  ASSERT_TRUE(driver.Tap("MainMenuSettings"));
  Settle();
  Measure("settings");
  ASSERT_TRUE(driver.Tap("SettingsClose"));
  Settle();

  // Every family's page, each with its quality's banner.
  ASSERT_TRUE(driver.Tap("MainMenuCompendium"));
  Settle();
  const std::size_t families = CubesCollection::Instance()->families.size();
  for (std::size_t page = 0; page < families; ++page) {
    Measure("compendium page " + std::to_string(page + 1) + " (" +
            driver.TextOf("CompendiumQuality") + ")");
    ASSERT_TRUE(driver.Tap("CompendiumNext"));
    Settle();
  }
  ASSERT_TRUE(driver.Tap("CompendiumClose"));
  Settle();

  ASSERT_NE(StartGame(world, {"StandardGame"}), nullptr);
  Measure("in game");
  ASSERT_TRUE(driver.Tap("GamePause"));
  Settle();
  Measure("paused");
  ASSERT_TRUE(driver.Tap("PausedResume"));
  Settle();
  ASSERT_TRUE(driver.Tap("GameRestart"));
  Settle();
  Measure("restart question");
  ASSERT_TRUE(driver.Tap("MessageDialogNo"));
  Settle();

  // The windows of a game's end, each as its state shows it.
  const std::pair<State, const char*> ends[] = {{State::pointsGameWon, "points won"},
                                                {State::timedGameWon, "timed won"},
                                                {State::gameLost, "lost"},
                                                {State::hiScore, "new record"},
                                                {State::gameOverChoices, "game over choices"}};
  for (const auto& [state, name] : ends) {
    UIManager::SetState(state);
    Settle();
    Measure(name);
    // Put away as its own control would, so that the next window stands alone.
    UIManager::HideUI(UIManager::GetStateScreen(state));
    Settle();
  }
  UIManager::SetState(State::treasureChest);
  world.RunFor(3.5f);  // the chest is open and its message stands
  Measure("treasure chest");

  EXPECT_GT(measured, 100);
  EXPECT_TRUE(failures.str().empty()) << failures.str();
}

TEST_P(LegibilityTest, TextsOverTheBlockAreRingedInAColourTheirInkReadsOn) {
  std::vector<engine::Text*> texts;
  for (engine::SceneObject* root : world.roots()) root->GetComponentsInChildren(texts, true);
  int floating = 0;
  for (const engine::Text* text : texts) {
    if (!OverTheBlock(*text)) continue;
    ++floating;
    // A ring of at least a pixel and a half in the portrait window, at the label's size.
    EXPECT_GE(text->outlineWidth() / text->fontSize(), 0.06f) << text->sceneObject().name();
    const float target = text->fontSize() >= kLargeUnits ? kLargeTarget : kBodyTarget;
    EXPECT_GE(Contrast(Colour(text->color()), Colour(text->outlineColor())), target)
        << text->sceneObject().name();
  }
  EXPECT_GE(floating, 2) << "the combo texts' pool and the missed-it flash";
}

// Windows dim what lies beneath them by half.
TEST_P(LegibilityTest, AWindowsBackdropDimsTheScreenBeneathByHalf) {
  ASSERT_NE(StartGame(world, {"StandardGame"}), nullptr);
  ASSERT_TRUE(driver.Tap("GamePause"));
  Settle();
  const std::vector<engine::DrawnGraphic> drawn = DrawnNow();
  engine::SceneObject* window = world.Find("GamePausedUIWindow");
  ASSERT_NE(window, nullptr);
  const auto* backdrop = window->GetComponent<engine::Image>();
  ASSERT_NE(backdrop, nullptr);
  const auto shown = std::find_if(drawn.begin(), drawn.end(), [&](const engine::DrawnGraphic& d) {
    return d.graphic == backdrop;
  });
  ASSERT_NE(shown, drawn.end());
  const glm::vec2 corner = shown->screenRect.min + glm::vec2(2.0f);
  const glm::vec4 p = pictures.At(*backdrop, shown->screenRect, corner);
  EXPECT_NEAR(p.a * shown->alpha, 0.5f, 0.02f);
  EXPECT_LT(glm::length(Colour(p) * Colour(backdrop->color())), 0.02f) << "it dims to black";
}

// Digits take one width only where a number changes in place, so that it does not jitter; in
// running text they keep their own widths, so "Found 11 Fragments" does not read "1 1".
TEST(FiguresTest, NumbersThatChangeInPlaceAreTabularAndRunningTextIsNot) {
  GameTestWorld test;
  test.world().Step();
  struct Case {
    const char* label;
    bool tabular;
  };
  for (const Case c :
       {Case{"ScoreText", true}, Case{"HiScoreText", true}, Case{"RemainingTimeText", true},
        Case{"ElapsedTimeText", true}, Case{"PointsWonScore", true}, Case{"PointsWonBonus", true},
        Case{"TimedWonTime", true}, Case{"CompendiumCoins", true}, Case{"FragmentsMessage", false},
        Case{"CoinsMessage", false}, Case{"PointsWonTitle", false}, Case{"GameLostText", false},
        Case{"MainMenuTagline", false}}) {
    engine::SceneObject* object = test.world().Find(c.label);
    ASSERT_NE(object, nullptr) << c.label;
    const auto* text = object->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(text, nullptr) << c.label;
    EXPECT_EQ(text->tabularFigures(), c.tabular) << c.label;
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, LegibilityTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(1280, 720)),
                         [](const auto& window) {
                           return window.param.x < window.param.y ? std::string("Portrait")
                                                                  : std::string("Landscape");
                         });

}  // namespace
