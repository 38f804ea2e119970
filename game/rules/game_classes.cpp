/*
 * Makes game variants from their class names. A single map, filled with the built-in variants on
 * first use, serves lookups and later registrations alike.
 */
#include "game/rules/game_classes.h"

#include <map>

#include "game/rules/cube_builder.h"
#include "game/rules/match_it.h"
#include "game/rules/picture_search.h"
#include "game/rules/points_game.h"
#include "game/rules/speed_cube.h"
#include "game/rules/timed_game.h"

namespace {

std::map<std::string, GameClasses::Factory, std::less<>>& Factories() {
  // The transparent comparator lets find take a string_view without building a string.
  static std::map<std::string, GameClasses::Factory, std::less<>> factories = {
      {"PointsGame", [] { return std::make_unique<PointsGame>(); }},
      {"TimedGame", [] { return std::make_unique<TimedGame>(); }},
      {"SpeedCube", [] { return std::make_unique<SpeedCube>(); }},
      {"CubeBuilder", [] { return std::make_unique<CubeBuilder>(); }},
      {"MatchIt", [] { return std::make_unique<MatchIt>(); }},
      {"PictureSearch", [] { return std::make_unique<PictureSearch>(); }},
  };
  return factories;
}

}  // namespace

void GameClasses::Register(std::string className, Factory factory) {
  // Registering a name again replaces its factory, built-in ones included.
  Factories()[std::move(className)] = std::move(factory);
}

std::unique_ptr<Game> GameClasses::Create(std::string_view className) {
  const auto& factories = Factories();
  const auto found = factories.find(className);
  // An unknown name gives nullptr. A known one has an effect at once: the Game constructor
  // disposes of the current game and takes its place.
  return found == factories.end() ? nullptr : found->second();
}

bool GameClasses::Has(std::string_view className) {
  const auto& factories = Factories();
  return factories.find(className) != factories.end();
}
