// The daily bonus panel: a white card hanging from the top edge with the reward's icon on the
// left and, beside it, the level and one row per currency paid, packed from the left. It rests
// above the top edge until a bonus slides it in.

#include <glm/glm.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scene/screen_layouts.h"
#include "game/screens/interface_art.h"
#include "game/screens/layout_kit.h"
#include "game/screens/menu/daily_bonus_ui_window.h"

namespace ScreenLayouts {
namespace {

using namespace LayoutKit;

// The card as the player sees it; its picture carries a soft shadow beyond that on every side.
constexpr glm::vec2 kCardSize{600, 200};
constexpr float kShadowSide = 34;
constexpr float kShadowTop = 34;
constexpr float kShadowBottom = 42;
constexpr glm::vec2 kPanelSize{kCardSize.x + 2 * kShadowSide,
                               kCardSize.y + kShadowTop + kShadowBottom};
constexpr float kInset = 24;
// Shown: the card below the top edge, over the main menu's title (which would otherwise show
// half under it). Hidden: the card wholly above it.
constexpr float kShownY = kShadowTop - 56;
constexpr float kHiddenY = kPanelSize.y + 10;
constexpr float kIconSize = 120;
constexpr float kColumnLeft = kIconSize + kInset;
constexpr float kColumnWidth = kCardSize.x - 2 * kInset - kColumnLeft;
constexpr float kRowIcon = 44;
constexpr float kRowWidth = kColumnWidth / 2;
constexpr float kRowHeight = 56;

// A line of the text column, `y` below the content's top.
Box Line(float y, float height) {
  return {glm::vec2(0, 1), glm::vec2(0, 1), glm::vec2(0, 1), glm::vec2(kColumnLeft, y),
          glm::vec2(kColumnWidth, height)};
}

// One currency's row at the bottom of the column, in its `slot` (0 left, 1 right): its icon and
// the amount paid.
engine::SceneObject* RewardRow(engine::SceneObject* content, const std::string& name,
                               const char* icon, int slot, engine::Text** amount) {
  engine::SceneObject* row =
      Group(content, name,
            {glm::vec2(0, 0), glm::vec2(0, 0), glm::vec2(0, 0),
             glm::vec2(kColumnLeft + static_cast<float>(slot) * kRowWidth, 0),
             glm::vec2(kRowWidth, kRowHeight)});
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
  engine::SceneObject* content = Group(
      panel, "DailyBonusContent",
      {glm::vec2(0), glm::vec2(1), glm::vec2(0.5f), glm::vec2(0, (kShadowBottom - kShadowTop) / 2),
       -glm::vec2(2 * (kShadowSide + kInset), kShadowTop + kShadowBottom + 2 * kInset)});
  engine::Image* icon =
      Picture(content, "DailyBonusIcon", "IconChest",
              At(glm::vec2(0, 0.5f), glm::vec2(0), glm::vec2(kIconSize), glm::vec2(0, 0.5f)));
  Label(content, "DailyBonusTitle", "Daily bonus", Aligned(Caption(), 3), Line(0, 30));
  engine::Text* level = Label(content, "DailyBonusLevel", "", Aligned(Heading(), 3), Line(-32, 52));
  engine::Text* coinsText = nullptr;
  engine::Text* fragmentsText = nullptr;
  engine::SceneObject* coins = RewardRow(content, "DailyBonusCoins", "IconCoin", 0, &coinsText);
  engine::SceneObject* fragments =
      RewardRow(content, "DailyBonusFragments", "IconGem", 1, &fragmentsText);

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
  window->rowSlotX = {kColumnLeft, kColumnLeft + kRowWidth};
  Activate(root);
}

}  // namespace ScreenLayouts
