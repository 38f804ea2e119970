#pragma once
// Facts about the running program and the few requests it makes of the desktop.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

// Moments at which the app may be about to go away, or stop running for a while, without
// warning: whatever must outlive the run is saved at each.
enum class LifecycleEvent {
  Quitting,      // the main loop is ending: a quit was asked for or the window closed
  WindowClosed,  // the player closed the window; the loop ends after this frame
  Suspending,    // sent to the background or minimised; it may never come back
  FocusLost,     // another window took the keyboard and pointer
};

class Application {
 public:
  // Raised on the main thread by the backend and the main loop (Notify); listeners attach
  // with Add and keep the subscription. A runtime reset drops them.
  static inline Event<Application, LifecycleEvent> LifecycleChanged;
  // Raises LifecycleChanged; WindowClosed also asks the loop to end (Quit).
  static void Notify(LifecycleEvent event);

  using UrlOpener = std::function<bool(const std::string& url)>;

  // The build's version, "major.minor.patch".
  static std::string Version();

  // Asks the main loop to end after the current frame. Safe to call from a signal handler.
  static void Quit();
  static bool QuitRequested();

  // Opens a web page or a store page in the desktop's handler. Only http://, https:// and
  // market:// addresses without spaces or control characters are passed on; anything else is
  // refused with a warning. True when the opener was started; whether a page appears is up
  // to the desktop.
  static bool OpenURL(std::string_view url);
  // Replaces the launcher that OpenURL hands checked addresses to; an empty function restores
  // the desktop's opener (xdg-open).
  static void SetUrlOpener(UrlOpener opener);

 private:
  // Puts the quit request, the opener and the listeners back to their start.
  static void ForgetRun();
  static const bool kResetRegistered;
};

}  // namespace engine
