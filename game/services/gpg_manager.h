#pragma once
// Sign-in to the game services. For now the game is never signed in: leaderboard loads wait
// and posts report "not signed in". The sign-in flow itself replaces this.

#include "engine/core/event.h"

namespace Velmor::GPG {

class GPGManager {
 public:
  // Whether the game-services client reports the local player as signed in.
  static bool IsLocalUserAuthenticated() { return false; }

  // Raised with every sign-in result (true = signed in).
  static inline engine::Event<GPGManager, bool> OnGPGAuthenticated;
};

}  // namespace Velmor::GPG
