#pragma once
// A fresh runtime for each run. The engine's own state lives in Runtime parts, which go with the
// World that holds them (see runtime.h), and so does the game's. What cannot be a part registers a
// reset here instead: the two pieces of engine state that other threads or a signal handler
// reach, which must not look for the current runtime (the wall clock, the quit request). The first
// World made and the last one gone run the resets (a World beside another leaves them to it), and
// so does RunAll, which also renews the loose runtime.

#include <functional>

namespace engine {

class RuntimeReset {
 public:
  // Registers `reset`; returns true so it can initialise a namespace-scope constant:
  //   const bool registered = RuntimeReset::Register([] { Clock::SetCurrent(nullptr); });
  static bool Register(std::function<void()> reset);
  // A fresh runtime without a World: the loose runtime renewed and every registered reset run,
  // in registration order. Tests of code that runs without a World call it between cases.
  static void RunAll();

 private:
  friend class World;
  // Runs the registered resets only (a World renews its own runtime).
  static void RunLayerResets();
};

}  // namespace engine
