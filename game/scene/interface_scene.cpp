#include "game/scene/interface_scene.h"

#include "game/scene/screen_layouts.h"

void InterfaceScene::Build(const Options& options) {
  // Registration order is drawing order among equals: full screens first, then the windows a
  // game's road shows in the order it shows them, the dialogs last.
  ScreenLayouts::BuildBackground();
  ScreenLayouts::BuildMainMenu(options.developerAids);
  ScreenLayouts::BuildGameScreen(options.blockViewControls, options.blockFraming);
  ScreenLayouts::BuildCompendium();
  ScreenLayouts::BuildComboTexts();
  ScreenLayouts::BuildChooseGameWindow();
  ScreenLayouts::BuildGameOptionsWindow();
  ScreenLayouts::BuildInstructionsWindow();
  ScreenLayouts::BuildPauseWindow();
  ScreenLayouts::BuildEndOfGameWindows();
  ScreenLayouts::BuildTreasureChestWindow();
  ScreenLayouts::BuildSettingsWindow();
  ScreenLayouts::BuildDailyBonusWindow();
  ScreenLayouts::BuildCollectableWindow();
  ScreenLayouts::BuildDialogs();
}
