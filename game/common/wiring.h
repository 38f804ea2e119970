#pragma once
// What the lower folders of the game ask of the folders above them, and the screens of their
// neighbours, in one place. Each folder builds and runs without the ones it asks: the scene
// fills the entries in once it has made what answers them (GameScene::Build), and an entry left
// empty gives the answer of a game that has nothing there, the answer every World starts with
// and the one a test that builds a part of the game alone gets.
//
//   asked by                       entry                        answered by  when empty
//   rules                          gameInProgress               screens      no
//   rules                          messageShowing               screens      no
//   rules                          clockHeld                    screens      no: it runs
//   rules (Match It)               gameTypeDisplaysRegistered   screens      no type has any
//   block (a family's lock)        findFamilyLock               collection   none: it stays locked
//   rules, collection, economy     services                     services     signed out
//   screens, rules, collection     playByName, play             sound        silence
//   screens (a button)             defaultButtonClip            sound        none
//   screens (exit, game over)      advanceHouseAdverts          adverts      nothing moves
//
// The wiring is a part of the World's runtime: it goes with the World that filled it, and a new
// World starts with every entry empty. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "game/common/game_services.h"

class FamilyLock;
class GameType;

struct Wiring {
  using Clip = std::shared_ptr<const engine::AudioClip>;

  // --- The entries, filled in by the scene.

  // The game's own screen is up with no window over it: a tap counts, the game checks for its
  // end.
  bool (*gameInProgress)() = nullptr;
  // A message dialog covers the game's screen.
  bool (*messageShowing)() = nullptr;
  // The game's clock is held: paused, the instructions, a message, any window over play.
  bool (*clockHeld)() = nullptr;
  // Whether a game type's own display parts are in the scene, for a variant that waits for them
  // before it shows anything there.
  bool (*gameTypeDisplaysRegistered)(const GameType* type) = nullptr;
  // The lock of that name (a goal of the collection); nullptr when there is none.
  const FamilyLock* (*findFamilyLock)(const std::string& name) = nullptr;
  // The outside game services: sign-in, leaderboards, achievements, the cloud copy.
  GameServices* services = nullptr;
  // The game's sound player. An unknown clip name is the player's to report.
  std::function<void(std::string_view clip, float volume)> playByName;
  std::function<void(const Clip& clip, float volume)> play;
  std::function<Clip()> defaultButtonClip;
  // Moves every house-advert slot on to its next advert.
  void (*advanceHouseAdverts)() = nullptr;

  // --- The questions, as the callers ask them: the entry's answer, or its default.

  // The current World's wiring, to fill in.
  static Wiring& Current();

  static bool GameInProgress();
  static bool MessageShowing();
  static bool ClockHeld();
  static bool GameTypeDisplaysRegistered(const GameType* type);
  static const FamilyLock* FindFamilyLock(const std::string& name);
  // The installed services, or the answers a signed-out player gets.
  static GameServices& Services();
  static void PlaySound(std::string_view clip, float volume = 1);
  static void PlaySound(const Clip& clip, float volume = 1);
  // The clip of a button that names none; nullptr when there is none, or no player.
  static Clip DefaultButtonClip();
  static void AdvanceHouseAdverts();

 private:
  // What an empty services entry answers with.
  GameServices signedOut_;
};
