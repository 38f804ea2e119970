#pragma once
// Interface parts that belong to one game type (a variant's own bar or counter): shown while a
// game of that type is current, hidden during the others. The registry lets the variant find
// its parts.

#include <map>

#include "engine/core/event.h"
#include "engine/scene/component.h"

class Game;
class GameType;

class GameSpecificUIParts : public engine::Component {
 public:
  // The live parts of each game type.
  static std::map<const GameType*, GameSpecificUIParts*>& registeredUIs();

  const GameType* gameType = nullptr;

  // The rules' question (Wiring::GameTypeDisplaysRegistered), answered from the registry.
  static bool IsRegistered(const GameType* type);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnGameCreated();

  engine::Subscription gameCreated_;
};
