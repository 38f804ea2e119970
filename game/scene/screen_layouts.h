#pragma once
// The scene's screens and windows as the player sees them, one builder per group. Each builds
// its screens complete (laid out, their controls bound to the screens' operations) and
// registered with the screen manager, hidden until it shows them. Every control a player
// taps has a name of its own, so that tests and scripts find it.

namespace engine {
class SceneObject;
}
class BlockFraming;

namespace ScreenLayouts {

// Main menu: "MainMenuPlay", "MainMenuCompendium", "MainMenuSettings", "MainMenuExit"; with
// developer aids also "MainMenuTestButton".
void BuildMainMenu(bool developerAids);
// Choose game: "ChooseGame_<asset name>" per game type, "ChooseGameCancel".
void BuildChooseGameWindow();
// Options: "OptionsCube", "OptionsSphere", "OptionsFixed", "OptionsStart", "OptionsCancel".
void BuildGameOptionsWindow();
// Settings: sliders "MusicVolume", "EffectsVolume", the button "Mute", "SettingsClose".
void BuildSettingsWindow();
// The in-game screen: "GameQuit", "GameRestart", "GameInstructions", "GameSettings",
// "GamePause"; the display parts "PointsGameUIParts" ("ScoreText", "HiScoreText"),
// "TimedGameUIParts" ("RemainingTimeText", "TimedBestTimeText") and "SpeedGameUIParts"
// ("ElapsedTimeText", "SpeedBestTimeText"); Match It's "MatchItUIParts" (the target picture
// "CubeToMatch", the bar "MatchItTimerBar" with "PassesText", the button "MatchItPass", the flash
// "MissedIt").
// `blockViewControls` (the zoom slider and the selected-cube preview) come and go with it. The
// buttons, the panels and Match It's row are told to `framing`, which keeps the block clear of
// them.
void BuildGameScreen(engine::SceneObject* blockViewControls, BlockFraming* framing);
// The floating combo texts' layer, its template and the pool.
void BuildComboTexts();
// Pause: "PausedResume", "PausedRestart", "PausedInstructions", "PausedSettings",
// "PausedQuit", "PausedClose".
void BuildPauseWindow();
// Instructions: "InstructionsClose".
void BuildInstructionsWindow();
// "PointsWonContinue", "TimedWonContinue", "GameLostContinue", the hi-score window (tap
// anywhere: "HiScoreGameWindow"), and the game-over choices "PlayAgain", "ChooseAnotherGame",
// "GameOverMainMenu".
void BuildEndOfGameWindows();
// The treasure chest window, its chest, rewards and messages.
void BuildTreasureChestWindow();
// The compendium: "CompendiumClose", "CompendiumPrevious", "CompendiumNext", the designs
// "CompendiumSlot<i>" with their quantities "CompendiumSlotQty<i>", the labels
// "CompendiumFamilyName", "CompendiumQuality", "CompendiumFamilyCount", "CompendiumTotal",
// "CompendiumPage", "CompendiumCoins", "CompendiumFragments", and the lock "CompendiumLocked"
// ("CompendiumLockedText").
void BuildCompendium();
// The window of one design: "CollectableBuy", "CollectableSell", "CollectableClose"; the labels
// "CollectableName", "CollectableDate", "CollectableQuantity", "CollectableBonus",
// "CollectableCoinsCost", "CollectableFragmentsCost".
void BuildCollectableWindow();
// The message dialog, the exit window, the insufficient-funds window ("InsufficientFundsOkay",
// "InsufficientFundsText") and the standard dialog.
void BuildDialogs();
// The daily bonus panel, "DailyBonusUIWindow" (its panel "DailyBonusPanel", tapped to close).
void BuildDailyBonusWindow();
// The colours behind the block.
void BuildBackground();

}  // namespace ScreenLayouts
