#pragma once
// Facts about the running program and the few requests it makes of the desktop.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Application {
 public:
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
};

}  // namespace engine
