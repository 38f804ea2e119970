// The screens remember nothing of an ended World: a new World finds no screen of the last one,
// and what a screen announces in it reaches only those listening in it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/block/uv_mapper.h"
#include "game/collection/collection_bonus_image.h"
#include "game/collection/compendium_keeper.h"
#include "game/common/task_host.h"
#include "game/screens/background.h"
#include "game/screens/chest/treasure_chest_game_window.h"
#include "game/screens/chest/treasure_chest_messages.h"
#include "game/screens/compendium/collectable_info_ui_window.h"
#include "game/screens/compendium/compendium_slot.h"
#include "game/screens/compendium/compendium_ui.h"
#include "game/screens/dialogs/exit_game_window.h"
#include "game/screens/dialogs/insufficient_funds_window.h"
#include "game/screens/dialogs/message_dialog_window.h"
#include "game/screens/end_of_game/game_lost_window.h"
#include "game/screens/end_of_game/game_over_choices_window.h"
#include "game/screens/end_of_game/hi_score_game_window.h"
#include "game/screens/end_of_game/points_game_won_window.h"
#include "game/screens/end_of_game/timed_game_won_window.h"
#include "game/screens/menu/choose_game_window.h"
#include "game/screens/menu/daily_bonus_ui_window.h"
#include "game/screens/menu/game_options_window.h"
#include "game/screens/menu/main_menu_ui.h"
#include "game/screens/play/combo_text_manager.h"
#include "game/screens/play/cube_particles_manager.h"
#include "game/screens/play/game_menu_ui.h"
#include "game/screens/play/game_paused_ui_window.h"
#include "game/screens/play/game_type_ui_parts.h"
#include "game/screens/play/instructions_window.h"
#include "game/screens/play/selected_cube.h"
#include "game/screens/play/zoom_slider.h"
#include "game/screens/rotater.h"
#include "game/screens/screen_keys.h"
#include "game/screens/settings/settings_ui.h"
#include "game/screens/ui_manager.h"
#include "game/testing/game_starter.h"
#include "game/testing/game_test_world.h"
#include "game/testing/screen_driver.h"

namespace {

using State = UIManager::State;

// One entry of the list: a name for failure messages and a function that looks the object up
// afresh at each call, so the same entry can be asked while a World lives and after it has ended.
// The pointers are untyped because the classes differ, and the tests only compare them with null.
struct Live {
  const char* name;
  std::function<const void*()> instance;
};

// Calls T::Instance() when the entry is asked, not when the list is built. A class whose accessor
// is spelled instance() does not fit, so the last two entries of the list write their lambdas out.
template <class T>
Live Of(const char* name) {
  return {name, [] { return static_cast<const void*>(T::Instance()); }};
}

// The scene's one-of-a-kind objects, each found through its class.
std::vector<Live> SceneSingletons() {
  return {Of<UIManager>("UIManager"),
          Of<MainMenuUI>("MainMenuUI"),
          Of<GameMenuUI>("GameMenuUI"),
          Of<ChooseGameWindow>("ChooseGameWindow"),
          Of<GameOptionsWindow>("GameOptionsWindow"),
          Of<SettingsUI>("SettingsUI"),
          Of<MessageDialogWindow>("MessageDialogWindow"),
          Of<ExitGameWindow>("ExitGameWindow"),
          Of<InsufficientFundsWindow>("InsufficientFundsWindow"),
          Of<TreasureChestGameWindow>("TreasureChestGameWindow"),
          Of<GamePausedUIWindow>("GamePausedUIWindow"),
          Of<GameLostWindow>("GameLostWindow"),
          Of<TimedGameWonWindow>("TimedGameWonWindow"),
          Of<PointsGameWonWindow>("PointsGameWonWindow"),
          Of<HiScoreGameWindow>("HiScoreGameWindow"),
          Of<GameOverChoicesWindow>("GameOverChoicesWindow"),
          Of<InstructionsWindow>("InstructionsWindow"),
          Of<DailyBonusUIWindow>("DailyBonusUIWindow"),
          Of<CompendiumUI>("CompendiumUI"),
          Of<CollectableInfoUIWindow>("CollectableInfoUIWindow"),
          Of<Background>("Background"),
          Of<ZoomSlider>("ZoomSlider"),
          Of<SelectedCube>("SelectedCube"),
          Of<CubeParticlesManager>("CubeParticlesManager"),
          Of<ComboTextManager>("ComboTextManager"),
          Of<TaskHost>("TaskHost"),
          Of<CompendiumKeeper>("CompendiumKeeper"),
          Of<UVMapper>("UVMapper"),
          {"TreasureChestMessages",
           [] { return static_cast<const void*>(TreasureChestMessages::instance()); }},
          {"CollectionBonusImage",
           [] { return static_cast<const void*>(CollectionBonusImage::instance()); }}};
}

TEST(ScreensRunStateTest, EachWorldFindsItsOwnScreensAndNoneOfTheLast) {
  // Used only for which entries were null: the objects belong to a World that is gone by the time
  // these are read, so the pointers must not be followed.
  std::vector<const void*> first;
  {
    // The World ends at this block's closing brace, and the checks after it depend on that.
    GameTestWorld world;
    ASSERT_NE(StartGame(world.world(), {"StandardGame"}), nullptr);
    world.world().Step();
    // A null is recorded here, not failed: a class may have no object in this scene, and then the
    // next World must have none either.
    for (const Live& live : SceneSingletons()) first.push_back(live.instance());
  }
  const std::vector<Live> singletons = SceneSingletons();
  for (const Live& live : singletons)
    EXPECT_EQ(live.instance(), nullptr) << live.name << " outlived its World";
  // State that no instance pointer shows: these four are held apart from the objects in the list
  // above, so they are checked one by one.
  EXPECT_FALSE(Rotater::AnySpinning());
  EXPECT_TRUE(UIManager::UIsList().empty());
  EXPECT_TRUE(GameSpecificUIParts::registeredUIs().empty());
  EXPECT_TRUE(CubeParticlesManager::pool().empty());
  GameTestWorld next;
  ASSERT_NE(StartGame(next.world(), {"StandardGame"}), nullptr);
  next.world().Step();
  // Compares presence, not addresses, since a new object may well land where an old one was. An
  // entry that was null in the first World and is set in this one fails just as the reverse does.
  // Index i means the same class in both lists because SceneSingletons builds them in one fixed
  // order.
  for (std::size_t i = 0; i < singletons.size(); ++i)
    EXPECT_EQ(singletons[i].instance() != nullptr, first[i] != nullptr) << singletons[i].name;
  EXPECT_EQ(ScreenKeys::Focused(), nullptr);
}

// A listener of one World (held by code that outlives it) hears nothing of the next one's taps.
TEST(ScreensRunStateTest, ASlotTapInANewWorldReachesOnlyThatWorldsListeners) {
  // The handler holds this counter by reference, so it is declared before the subscription and
  // destroyed after it.
  int heardByTheOldWorld = 0;
  // Declared outside the block so that the subscription is still held when its World has ended.
  engine::Subscription oldListener;
  {
    GameTestWorld world;
    world.world().Step();
    oldListener = CompendiumSlot::OnClicked().Add([&](CompendiumSlot*) { ++heardByTheOldWorld; });
  }
  GameTestWorld next;
  engine::HeadlessWorld& world = next.world();
  // Taller than wide, so ShapeArrangement counts it as portrait (960 <= 540 is false). Set before
  // the step, so that frame already runs at this size.
  world.SetScreenSize(540, 960);
  world.Step();
  ScreenDriver driver{world};
  ASSERT_TRUE(driver.WaitForState(State::mainMenu));
  ASSERT_TRUE(driver.Tap("MainMenuCompendium"));
  ASSERT_TRUE(driver.WaitForState(State::compendium));
  // The state turns to compendium before UIManager even starts showing the screen, so reaching the
  // state does not mean the screen is ready for a tap. This gives it time to come up.
  world.RunFor(0.4f);
  ASSERT_TRUE(driver.Tap("CompendiumSlot0"));
  world.Step();
  // Without this check the zero below would prove little: it would also hold if the tap had
  // reached no slot at all.
  EXPECT_TRUE(driver.Shows("CollectableInfoUIWindow")) << "the new World's window heard the tap";
  EXPECT_EQ(heardByTheOldWorld, 0);
}

}  // namespace
