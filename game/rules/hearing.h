#pragma once
// The order in which the rest of the game hears the rules' announcements, where the order of
// the effects shows: they come in the order of the game's own steps, whatever order the
// listeners attached in. A listener named here attaches with its place
// (engine::Event::Add(place, listener)); the named ones hear first, in the order given, and any
// other listener after them, in the order it attached.

struct Hearing {
  // A cube chosen: its sound, the block sets it pulsing, the preview shows its design.
  struct CubeSelected {
    enum : int { sound = -3, block = -2, preview = -1 };
  };
  // The chosen cube let go (tapped again, a wrong second cube, its preview tapped): the block
  // stops its pulse, then the preview shrinks away.
  struct SelectionEnded {
    enum : int { block = -2, preview = -1 };
  };
  // A wrong pair: the block shakes both cubes, then the sound.
  struct WrongPair {
    enum : int { block = -2, sound = -1 };
  };
  // A pair: the block breaks both cubes up and takes them back, the sound, the preview shrinks
  // away.
  struct PairMatched {
    enum : int { block = -3, sound = -2, preview = -1 };
  };
  // A new game: the preview is put away at once, the screen state turns to the game; the
  // others (the zoom, the displays) after.
  struct GameCreated {
    enum : int { preview = -2, screenState = -1 };
  };
  // A restarted game: the block's turn goes back to rest, the screen state turns to the game.
  struct GameRestarted {
    enum : int { rotation = -2, screenState = -1 };
  };
};
