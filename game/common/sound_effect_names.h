#pragma once
// The game's sound effects by the names the sound settings give their clips, written once: the
// sound manager plays them under these names (its constants are these), and the screens, which
// sit beside the sound and do not know it, ask the wiring for them by the same names
// (Wiring::PlaySound).

struct SoundEffectNames {
  static constexpr const char* BlockErrorSFX = "BlockError";
  static constexpr const char* CubeSelectedSFX = "CubeSelected";
  static constexpr const char* CubeDeselectedSFX = "CubeDeselected";
  static constexpr const char* CubesMatchSFX = "Magic Game Bell Item Touch 4";
  static constexpr const char* HiScoreSFX = "Hi-Score";
  static constexpr const char* GameLostSFX = "Lose";
  static constexpr const char* CollectionBonusSFX = "Magic Game Touch Zing Spell 2";
  static constexpr const char* GameWonSFX = "Success";
  static constexpr const char* MatchItFailedSFX = "MatchItFailed";
  static constexpr const char* ComboAchievedSFX = "Magic RPG Game Buff 3";
  static constexpr const char* TreasureChestSFX = "Hover";
  static constexpr const char* ShowRewardSFX = "Treasure";
  static constexpr const char* HighlightSlotSFX = "Fantasy Notification 2";
};
