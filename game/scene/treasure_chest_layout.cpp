// The treasure chest window: the chest with its animator, the three rewards and their
// messages.

#include <memory>
#include <string>

#include "engine/render/animator.h"
#include "engine/render/animator_controller.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scene/screen_layouts.h"
#include "game/screens/chest/chest_look.h"
#include "game/screens/chest/treasure_chest_game_window.h"
#include "game/screens/chest/treasure_chest_messages.h"
#include "game/screens/chest/treasure_chest_reward.h"
#include "game/screens/interface_art.h"
#include "game/screens/layout_kit.h"

namespace ScreenLayouts {
namespace {

using namespace LayoutKit;

// The chest's show moves in units of this many canvas units: its reward rises a quarter of one,
// clear of the chest's lid.
constexpr float kStageUnit = 960;
// In stage units: 0.3 * 960 makes the chest 288 canvas units across. The glow is sized from this
// too, so both change together.
constexpr float kChestSize = 0.3f;
// Also in stage units: 0.13 * 960 is about 125 canvas units, less than half the chest's width.
constexpr float kModelSize = 0.13f;
constexpr float kStateLength = 0.4f;
constexpr glm::vec4 kGlow = InterfaceStyle::Rgb(0xFFE7A3, 0.85f);

// Each call makes a new controller. It is handed out as const, so every state and transition has
// to be added here.
std::shared_ptr<const engine::AnimatorController> ChestController() {
  auto controller = std::make_shared<engine::AnimatorController>("TreasureChest");
  controller->AddState("close", kStateLength);
  controller->AddState("open", kStateLength);
  controller->AddTransition("", "open", "Open");
  controller->AddTransition("", "close", "Close");
  return controller;
}

// Makes a zero-sized holder at the stage's centre, with the reward component on the holder and the
// icon as its child. The component is given the icon's transform, not the holder's, so a type used
// here needs a `model` field that takes a transform pointer.
template <class Reward>
Reward* AddReward(engine::SceneObject* stage, std::string name, const char* icon) {
  engine::SceneObject* object =
      Group(stage, std::move(name), At(glm::vec2(0.5f), glm::vec2(0), glm::vec2(0)));
  engine::Image* model =
      Picture(object, "Model", icon, At(glm::vec2(0.5f), glm::vec2(0), glm::vec2(kModelSize)));
  auto* reward = object->AddComponent<Reward>();
  reward->model = &model->transform();
  return reward;
}

// A message's box is as wide as its longest line needs, since it swells only until the box
// touches the window's edges.
engine::SceneObject* Message(engine::SceneObject* parent, std::string name, const char* text,
                             glm::vec4 colour, float width) {
  engine::SceneObject* object =
      Group(parent, std::move(name), At(glm::vec2(0.5f), glm::vec2(0, -300), glm::vec2(width, 80)));
  Label(object, "Text", text, WithColour(Heading(), colour), Stretch());
  return object;
}

}  // namespace

void BuildTreasureChestWindow() {
  engine::SceneObject* root = OpenWindowRoot("TreasureChestGameWindow");
  Label(root, "TreasureChestTitle", "Treasure!", WithColour(Title(), InterfaceStyle::kInkOnDark),
        At(glm::vec2(0.5f), glm::vec2(0, 330), glm::vec2(640, 100)));
  engine::SceneObject* stage =
      Group(root, "TreasureChestStage", At(glm::vec2(0.5f), glm::vec2(0, -40), glm::vec2(0)));
  stage->transform().SetLocalScale(glm::vec3(kStageUnit, kStageUnit, 1.0f));

  engine::SceneObject* chest =
      Group(stage, "TreasureChest", At(glm::vec2(0.5f), glm::vec2(0), glm::vec2(kChestSize)));
  engine::Image* glow =
      Picture(chest, "Glow", "IconBacking",
              At(glm::vec2(0.5f), glm::vec2(0), glm::vec2(kChestSize * 1.3f)), kGlow);
  engine::Image* picture = Picture(chest, "Chest", "IconChest", Stretch());
  auto* animator = chest->AddComponent<engine::Animator>();
  animator->SetController(ChestController());
  auto* look = chest->AddComponent<ChestLook>();
  look->animator = animator;
  look->glow = &glow->sceneObject();
  look->picture = picture;
  look->closedSprite = picture->sprite();
  look->openSprite = InterfaceArt::Get("IconChestOpen");

  auto* fragments = AddReward<FragmentsReward>(stage, "FragmentsReward", "IconGem");
  auto* coins = AddReward<CoinsReward>(stage, "CoinsReward", "IconCoin");
  // A design drawn from the catalogue shows as its own small spinning cube in front of the view.
  engine::SceneObject* spot = engine::SceneObject::Create("CollectableRewardSpot");
  spot->transform().SetLocalPosition(glm::vec3(0.0f, 0.2f, 4.0f));
  auto* collectable = spot->AddComponent<CollectableReward>();

  auto* messages = root->AddComponent<TreasureChestMessages>();
  messages->collectable = Message(root, "CollectableMessage", "A new design for your collection!",
                                  InterfaceStyle::kInkOnDark, 640);
  // "Found 17 Fragments" or "Found 149 Coins".
  messages->fragments = Message(root, "FragmentsMessage", "", InterfaceStyle::kFragments, 440);
  messages->coins = Message(root, "CoinsMessage", "", InterfaceStyle::kCoins, 440);

  auto* window = root->AddComponent<TreasureChestGameWindow>();
  window->attachedSceneObjects.emplace_back(chest);
  window->fragmentsReward = fragments;
  window->coinsReward = coins;
  window->collectableReward = collectable;
  Activate(root);
}

}  // namespace ScreenLayouts
