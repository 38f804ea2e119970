#pragma once
// What the rules need to know of the screens without knowing them: whether the game's own
// screen is up with no window over it (a tap counts, the game checks for its end), whether a
// message dialog covers it, and whether the game's clock is held (paused, the instructions, a
// message, any window over play such as the settings). The screen
// manager answers these while it exists (it installs its answers); without one nothing is in
// progress and no clock is held.

struct PlayScreenAnswers {
  bool (*gameInProgress)() = nullptr;
  bool (*messageShowing)() = nullptr;
  bool (*clockHeld)() = nullptr;
};

class PlayScreen {
 public:
  using Answers = PlayScreenAnswers;

  // Replaces the answers; empty answers are "no" again.
  static void Install(const Answers& answers) { answers_ = answers; }

  static bool GameInProgress() { return answers_.gameInProgress && answers_.gameInProgress(); }
  static bool MessageShowing() { return answers_.messageShowing && answers_.messageShowing(); }
  static bool ClockHeld() { return answers_.clockHeld && answers_.clockHeld(); }

 private:
  static inline Answers answers_;
};
