// The in-game screen over the block, and the floating combo texts.

#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/collection/collection_bonus_image.h"
#include "game/rules/game_type.h"
#include "game/scene/screen_layouts.h"
#include "game/screens/interface_art.h"
#include "game/screens/layout_kit.h"
#include "game/screens/play/block_framing.h"
#include "game/screens/play/combo_text.h"
#include "game/screens/play/combo_text_manager.h"
#include "game/screens/play/cube_to_match_image.h"
#include "game/screens/play/game_menu_ui.h"
#include "game/screens/play/game_type_ui_parts.h"
#include "game/screens/play/instructions_button.h"
#include "game/screens/play/match_it_pass_button.h"
#include "game/screens/play/match_it_timer_fill_bar.h"
#include "game/screens/play/missed_it_text.h"
#include "game/screens/play/pause_game_button.h"
#include "game/screens/play/quit_game_button.h"
#include "game/screens/play/restart_game_button.h"
#include "game/screens/settings/show_settings_button.h"
#include "game/screens/shape_arrangement.h"

namespace ScreenLayouts {
namespace {

using namespace LayoutKit;

// The top buttons' disc, 104/140 of the picture, is drawn 48 pixels across in a 1280x720 window
// (0.554 pixels a unit); the box, larger than a finger, is the target.
constexpr float kIcon = 118;
constexpr float kEdge = 24;
constexpr float kIconGap = 20;
constexpr glm::vec4 kCaptionOnDark = InterfaceStyle::Rgb(0xB8C0E6);
constexpr glm::vec4 kStatBacking{1.0f, 1.0f, 1.0f, 0.10f};
constexpr float kStatSize = 42;
// The combo texts move in units of this many canvas units, so that their rise of seven units
// carries them well clear of the block's centre.
constexpr float kComboUnit = 40;
constexpr glm::vec2 kComboTextSize{16, 3};
constexpr float kComboFontSize = 1.8f;
// Match It's row stands along the bottom edge, where a portrait and a landscape window both
// leave room under the block, and the pass button is under the thumb.
constexpr float kMatchItRowBottom = kEdge + 16;
constexpr glm::vec2 kMatchItRowSize{540, 104};
constexpr glm::vec2 kMatchItPassSize{140, kIcon};
constexpr float kMatchItGap = 20;
constexpr float kMatchItBarHeight = 32;
constexpr float kMatchItBarInset = 5;
constexpr float kMatchItBarLift = 16;
// The flash grows to five times this.
constexpr glm::vec2 kMissedItSize{200, 40};
constexpr float kMissedItFontSize = 26;

// The icon at `slot` from the top-left (slot >= 0) or the top-right (slot < 0) corner.
Box TopIcon(int slot) {
  // Distance from the side edge to the icon's centre. Negative slots start at -1 because 0 belongs
  // to the left corner: slots 1 and -2 are both one step in, at kEdge + 1.5 * kIcon + kIconGap.
  const float offset =
      kEdge + kIcon * 0.5f + static_cast<float>(slot >= 0 ? slot : -slot - 1) * (kIcon + kIconGap);
  const bool left = slot >= 0;
  return At(glm::vec2(left ? 0.0f : 1.0f, 1.0f),
            glm::vec2(left ? offset : -offset, -kEdge - kIcon * 0.5f), glm::vec2(kIcon));
}

// The width of a row of `count` top buttons from the screen's edge.
constexpr float TopRowWidth(int count) {
  return kEdge + static_cast<float>(count) * kIcon + static_cast<float>(count - 1) * kIconGap;
}
constexpr glm::vec2 kStatsSize{640, 130};
// Portrait: under the top buttons. Landscape: between them, centred in the gap between the two
// buttons on the left and the three on the right (wide enough from a square window up), which
// leaves the block the window's height below the buttons.
const Box kStatsPortrait = At(glm::vec2(0.5f, 1.0f), glm::vec2(0, -kEdge - kIcon - 90), kStatsSize);
const Box kStatsLandscape =
    At(glm::vec2(0.5f, 1.0f),
       glm::vec2((TopRowWidth(2) - TopRowWidth(3)) * 0.5f, -kEdge - kIcon * 0.5f), kStatsSize);

// Two figures side by side under the top bar, each a caption over a number.
struct Stats {
  engine::SceneObject* group;
  engine::Text* left;
  engine::Text* right;
};

// The number labels are named `leftName` and `rightName`.
Stats StatsPart(engine::SceneObject* root, std::string name, const char* leftCaption,
                const char* leftName, const char* rightCaption, const char* rightName) {
  engine::SceneObject* group = Group(root, std::move(name), kStatsPortrait);
  Picture(group, "Backing", "Card", Stretch(), kStatBacking);
  Stats stats{group, nullptr, nullptr};
  for (int side = 0; side < 2; ++side) {
    const float x0 = side * 0.5f;
    const char* caption = side == 0 ? leftCaption : rightCaption;
    const std::string valueName = side == 0 ? leftName : rightName;
    Label(group, valueName + "Caption", caption, WithColour(Caption(), kCaptionOnDark),
          {glm::vec2(x0, 0.62f), glm::vec2(x0 + 0.5f, 1.0f), glm::vec2(0.5f), glm::vec2(0),
           glm::vec2(0)});
    LabelStyle number = WithColour(Number(), InterfaceStyle::kInkOnDark);
    // Room for a nine-figure score in each half.
    number.size = kStatSize;
    engine::Text* value = Label(group, valueName, "0", number,
                                {glm::vec2(x0, 0.0f), glm::vec2(x0 + 0.5f, 0.66f), glm::vec2(0.5f),
                                 glm::vec2(0, 8), glm::vec2(0)});
    (side == 0 ? stats.left : stats.right) = value;
  }
  return stats;
}

// The collection bonus's flash, hanging under the score: a star and its caption on a pill, kept
// invisible by CollectionBonusImage until a collected design earns a bonus.
void CollectionBonusFlash(engine::SceneObject* pointsParts) {
  engine::SceneObject* flash =
      Group(pointsParts, "CollectionBonusImage",
            At(glm::vec2(0.5f, 0.0f), glm::vec2(0, -40), glm::vec2(320, 60)));
  auto* group = flash->AddComponent<engine::CanvasGroup>();
  // A flash over the play, never in the way of a tap.
  group->SetBlocksRaycasts(false);
  Picture(flash, "CollectionBonusBacking", "Pill", Stretch(), InterfaceStyle::kCoins);
  Picture(flash, "CollectionBonusStar", "IconStar",
          At(glm::vec2(0, 0.5f), glm::vec2(10, 0), glm::vec2(44), glm::vec2(0, 0.5f)));
  Label(flash, "CollectionBonusText", "Collection bonus",
        WithColour(Caption(), InterfaceStyle::kInk),
        {glm::vec2(0), glm::vec2(1), glm::vec2(0.5f), glm::vec2(24, 0), glm::vec2(-60, 0)});
  flash->AddComponent<CollectionBonusImage>()->canvasGroup = group;
}

engine::SceneObject* MakeComboText(engine::SceneObject* parent) {
  engine::SceneObject* object = engine::SceneObject::Create("ComboText", parent);
  Place(object, At(glm::vec2(0.5f), glm::vec2(0), kComboTextSize));
  auto* text = object->AddComponent<engine::Text>();
  text->SetFontSize(kComboFontSize);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetRaycastTarget(false);
  // It floats over the block, whose designs may be as pale as the text: the ring keeps it read.
  text->SetOutline(InterfaceStyle::kOutline, kComboFontSize * InterfaceStyle::kOutlineShare);
  InterfaceStyle::SetFace(*text, InterfaceStyle::Face::Display);
  auto* combo = object->AddComponent<ComboText>();
  combo->textTMP = text;
  return object;
}

// Match It's own display: along the bottom, the target's picture, the draining bar with the
// passes left beneath it and the pass button; the missed-it flash over the block's centre.
// Returns the row, which the block keeps clear of.
engine::SceneObject* BuildMatchItParts(engine::SceneObject* root, GameType* matchIt) {
  engine::SceneObject* parts = Group(root, "MatchItUIParts", Stretch());
  parts->AddComponent<GameSpecificUIParts>()->gameType = matchIt;

  engine::SceneObject* row = Group(parts, "MatchItRow",
                                   At(glm::vec2(0.5f, 0.0f), glm::vec2(0, kMatchItRowBottom),
                                      kMatchItRowSize, glm::vec2(0.5f, 0.0f)));
  const float rowHeight = kMatchItRowSize.y;
  engine::Image* target =
      Picture(row, "CubeToMatch", "White",
              At(glm::vec2(0.0f, 0.5f), glm::vec2(rowHeight * 0.5f, 0), glm::vec2(rowHeight)));
  target->SetRaycastTarget(false);
  target->sceneObject().AddComponent<CubeToMatchImage>();

  const float barLeft = rowHeight + kMatchItGap;
  const float barWidth = kMatchItRowSize.x - barLeft - kMatchItPassSize.x - kMatchItGap;
  engine::Image* track =
      Picture(row, "MatchItTimerBar", "Pill",
              At(glm::vec2(0.0f, 0.5f), glm::vec2(barLeft + barWidth * 0.5f, kMatchItBarLift),
                 glm::vec2(barWidth, kMatchItBarHeight)),
              kStatBacking);
  track->SetRaycastTarget(false);
  engine::Image* fill = Picture(&track->sceneObject(), "Fill", "White",
                                Stretch(glm::vec2(0.0f), glm::vec2(1.0f), kMatchItBarInset),
                                InterfaceStyle::kPositive);
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Horizontal);
  fill->SetRaycastTarget(false);
  // Under the bar, as wide as it.
  Label(&fill->sceneObject(), "PassesText", "", WithColour(Caption(), kCaptionOnDark),
        {glm::vec2(0.0f), glm::vec2(1.0f, 0.0f), glm::vec2(0.5f, 1.0f),
         glm::vec2(0, -kMatchItBarInset - 10), glm::vec2(2 * kMatchItBarInset, 32)});
  fill->sceneObject().AddComponent<MatchItTimerFillBar>();

  Button(row, "MatchItPass", "Pass", ButtonKind::Secondary,
         At(glm::vec2(1.0f, 0.5f), glm::vec2(-kMatchItPassSize.x * 0.5f, 0), kMatchItPassSize))
      .object->AddComponent<MatchItPassButton>();

  LabelStyle missed = WithColour(Heading(), glm::vec4(1.0f));
  missed.size = kMissedItFontSize;
  engine::Text* missedIt = Label(parts, "MissedIt", "Missed it!", missed,
                                 At(glm::vec2(0.5f), glm::vec2(0), kMissedItSize));
  missedIt->SetRaycastTarget(false);
  missedIt->SetOutline(InterfaceStyle::kOutline, kMissedItFontSize * InterfaceStyle::kOutlineShare);
  missedIt->sceneObject().AddComponent<MissedItText>();
  return row;
}

}  // namespace

void BuildGameScreen(engine::SceneObject* blockViewControls, BlockFraming* framing) {
  engine::SceneObject* root = OpenRoot("GameMenuUI");
  auto* screen = root->AddComponent<GameMenuUI>();
  std::vector<engine::SceneObject*> parts;

  ButtonParts quit = IconButton(root, "GameQuit", "IconHome", false, TopIcon(0));
  quit.object->AddComponent<QuitGameButton>();
  ButtonParts restart = IconButton(root, "GameRestart", "IconRestart", false, TopIcon(1));
  restart.object->AddComponent<RestartGameButton>();
  ButtonParts pause = IconButton(root, "GamePause", "IconPause", true, TopIcon(-1));
  auto* pauseButton = pause.object->AddComponent<PauseGameButton>();
  pauseButton->image = pause.image;
  pauseButton->unPauseSprite = InterfaceArt::Get("IconPlay");
  ButtonParts settings = IconButton(root, "GameSettings", "IconGear", false, TopIcon(-2));
  settings.object->AddComponent<ShowSettingsButton>();
  ButtonParts instructions = IconButton(root, "GameInstructions", "IconBook", false, TopIcon(-3));
  instructions.object->AddComponent<InstructionsButton>();
  for (const ButtonParts* button : {&quit, &restart, &pause, &settings, &instructions})
    parts.push_back(button->object);

  const Stats points =
      StatsPart(root, "PointsGameUIParts", "Score", "ScoreText", "Best", "HiScoreText");
  const Stats timed = StatsPart(root, "TimedGameUIParts", "Time left", "RemainingTimeText",
                                "Best time", "TimedBestTimeText");
  const Stats speed = StatsPart(root, "SpeedGameUIParts", "Time", "ElapsedTimeText", "Best time",
                                "SpeedBestTimeText");
  CollectionBonusFlash(points.group);
  screen->pointsGameUIParts = points.group;
  screen->scoreText = points.left;
  screen->hiScoreText = points.right;
  screen->timedGameUIParts = timed.group;
  screen->remainingTimeText = timed.left;
  screen->speedGameUIParts = speed.group;
  screen->elapsedTimeTexts = {speed.left};
  screen->bestTimeTexts = {timed.right, speed.right};
  auto* arrangement = root->AddComponent<ShapeArrangement>();
  for (const Stats* part : {&points, &timed, &speed}) {
    part->group->SetActive(false);
    parts.push_back(part->group);
    arrangement->parts.push_back({part->group, kStatsPortrait, kStatsLandscape});
  }

  if (GameType* matchIt = GameType::Find("MatchIt"))
    parts.push_back(BuildMatchItParts(root, matchIt));
  if (framing)
    for (engine::SceneObject* part : parts) framing->displayParts.emplace_back(part);

  if (blockViewControls) screen->attachedSceneObjects.emplace_back(blockViewControls);
  Activate(root);
}

void BuildComboTexts() {
  engine::Resources::RegisterTemplate(ComboTextManager::kTemplateName, MakeComboText);
  // Above the in-game screen, below every window.
  engine::SceneObject* layer = OpenRoot("ComboTextLayer", 1);
  // Zero-sized and centred, the stage is only an origin: a child at (0, 7) appears 280 canvas
  // units above the middle of the screen.
  engine::SceneObject* stage =
      Group(layer, "ComboTextStage", At(glm::vec2(0.5f), glm::vec2(0), glm::vec2(0)));
  stage->transform().SetLocalScale(glm::vec3(kComboUnit, kComboUnit, 1.0f));
  Activate(layer);
  ComboTextManager::Init(stage);
}

}  // namespace ScreenLayouts
