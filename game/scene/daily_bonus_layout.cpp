// The daily bonus panel: a white card hanging from the top edge with the reward's icon on the
// left and, beside it, the level and one row per currency paid. It rests above the top edge
// until a bonus slides it in.

#include <glm/glm.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scene/screen_layouts.h"
#include "game/screens/daily_bonus_ui_window.h"
#include "game/screens/interface_art.h"
#include "game/screens/layout_kit.h"

namespace ScreenLayouts {
namespace {

using namespace LayoutKit;

constexpr glm::vec2 kPanelSize{620, 240};
// Shown: a little below the top edge. Hidden: wholly above it.
constexpr float kShownY = -24;
constexpr float kHiddenY = kPanelSize.y + 40;
constexpr float kIconSize = 136;
constexpr float kTextLeft = 2 * kCardPadding + kIconSize;
constexpr float kTextWidth = kPanelSize.x - kTextLeft - kCardPadding;
constexpr float kRowIcon = 48;
constexpr float kRowWidth = kTextWidth / 2;

// A line of the text column, `y` below the panel's top.
Box Line(float y, float height) {
  return {glm::vec2(0, 1), glm::vec2(0, 1), glm::vec2(0, 1), glm::vec2(kTextLeft, y),
          glm::vec2(kTextWidth, height)};
}

// One currency's row: its icon and the amount paid, in the column's `half` (0 left, 1 right).
engine::SceneObject* RewardRow(engine::SceneObject* panel, const std::string& name,
                               const char* icon, int half, engine::Text** amount) {
  engine::SceneObject* row =
      Group(panel, name,
            {glm::vec2(0, 1), glm::vec2(0, 1), glm::vec2(0, 1),
             glm::vec2(kTextLeft + static_cast<float>(half) * kRowWidth, -150),
             glm::vec2(kRowWidth, 64)});
  Picture(row, name + "Icon", icon,
          At(glm::vec2(0, 0.5f), glm::vec2(0), glm::vec2(kRowIcon), glm::vec2(0, 0.5f)));
  *amount = Label(row, name + "Text", "0", Aligned(Number(), 3),
                  {glm::vec2(0), glm::vec2(1), glm::vec2(0.5f), glm::vec2(kRowIcon / 2 + 6, 0),
                   glm::vec2(-kRowIcon - 12, 0)});
  return row;
}

}  // namespace

void BuildDailyBonusWindow() {
  engine::SceneObject* root = OpenRoot("DailyBonusUIWindow");
  engine::SceneObject* panel = Group(root, "DailyBonusPanel",
                                     {glm::vec2(0.5f, 1), glm::vec2(0.5f, 1), glm::vec2(0.5f, 1),
                                      glm::vec2(0, kHiddenY), kPanelSize});
  panel->AddComponent<engine::Image>()->SetSprite(InterfaceArt::Get("Panel"));
  engine::Image* icon = Picture(
      panel, "DailyBonusIcon", "IconChest",
      At(glm::vec2(0, 0.5f), glm::vec2(kCardPadding, 0), glm::vec2(kIconSize), glm::vec2(0, 0.5f)));
  Label(panel, "DailyBonusTitle", "Daily bonus", Aligned(Caption(), 3), Line(-kCardPadding, 36));
  engine::Text* level =
      Label(panel, "DailyBonusLevel", "", Aligned(Heading(), 3), Line(-kCardPadding - 36, 56));
  engine::Text* coinsText = nullptr;
  engine::Text* fragmentsText = nullptr;
  engine::SceneObject* coins = RewardRow(panel, "DailyBonusCoins", "IconCoin", 0, &coinsText);
  engine::SceneObject* fragments =
      RewardRow(panel, "DailyBonusFragments", "IconGem", 1, &fragmentsText);

  auto* window = root->AddComponent<DailyBonusUIWindow>();
  window->window = panel->GetComponent<engine::RectTransform>();
  window->showAnchorY = kShownY;
  window->hideAnchorY = kHiddenY;
  window->rewardImage = icon;
  window->rewardLevelText = level;
  window->coinsReward = coins;
  window->coinsRewardText = coinsText;
  window->fragmentsReward = fragments;
  window->fragmentsRewardText = fragmentsText;
  Activate(root);
}

}  // namespace ScreenLayouts
