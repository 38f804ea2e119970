#pragma once
// How each of the game's sounds is made, by the clip name the sound settings play it by.

#include <span>
#include <string_view>

#include "tools/media/sounds/synth.h"

namespace sounds {

struct Recipe {
  enum class Kind { Effect, Music };

  const char* name;  // the clip name
  Kind kind;
  // Effects are matched on their loudest moment (momentary LUFS), the music on its whole length
  // (integrated LUFS), quieter than the effects it plays under.
  float targetLufs;
  const char* plays;  // when the game plays it, for the report
  Samples (*render)();
};

std::span<const Recipe> Recipes();
// nullptr for a name no recipe makes.
const Recipe* FindRecipe(std::string_view name);

}  // namespace sounds
