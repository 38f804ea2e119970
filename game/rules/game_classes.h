#pragma once
// The game classes a game type can name, looked up by class name. The rules register theirs
// here; a variant added later registers itself the same way.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Game;

class GameClasses {
 public:
  using Factory = std::function<std::unique_ptr<Game>()>;

  static void Register(std::string className, Factory factory);
  // A new instance, or nullptr for a name nobody registered.
  static std::unique_ptr<Game> Create(std::string_view className);
  // Whether a class of that name can be made (without making one: a new game becomes current).
  static bool Has(std::string_view className);
};
