#pragma once
// Whether a game type's own display parts are in the scene, for a variant that waits for them
// before it shows anything there. The screens keep the registry of those parts and install its
// answer; with none installed no type has any.

class GameType;

class GameTypeDisplays {
 public:
  using Finder = bool (*)(const GameType* type);

  // Replaces the answer; nullptr is "none" again.
  static void Install(Finder finder) { finder_ = finder; }
  static bool Registered(const GameType* type) { return finder_ && finder_(type); }

 private:
  static inline Finder finder_ = nullptr;
};
