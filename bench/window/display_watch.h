#pragma once
// The window bench's eyes and finger on the display: an X client of the same display as the
// programs it measures, so that it sees a frame only once the X server has it (not when the
// program says it presented), and taps as a player's pointer does (XTest). It finds a program's
// window by the process id the window carries (_NET_WM_PID), hears of each present the server
// receives (XDamage) and reads the window's pixels then, through shared memory, so that looking
// costs the program measured next to nothing while it draws nothing.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace bench {

// A window's pixels as the X server shows them, 0x00RRGGBB, rows from the top.
struct WindowPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  bool empty() const { return pixels.empty(); }
  // Nothing drawn but one colour: a cleared or unpainted window.
  bool OneColour() const;
  // Perceived lightness of the pixel at (x, y), 0 (black) to 1 (white); -1 outside.
  double LightnessAt(int x, int y) const;
  // The share of pixels that differ from `other`'s, 0 to 1 (1 when the sizes differ).
  double ShareDifferentFrom(const WindowPicture& other) const;
  bool operator==(const WindowPicture& other) const = default;
};

class DisplayWatch {
 public:
  // The display of $DISPLAY with the extensions the watch needs, or nothing (with the reason
  // printed) when there is none.
  static std::unique_ptr<DisplayWatch> Open();
  ~DisplayWatch();
  DisplayWatch(const DisplayWatch&) = delete;
  DisplayWatch& operator=(const DisplayWatch&) = delete;

  // The largest viewable top-level window of process `pid`; 0 while it has none.
  unsigned long ViewableWindowOf(pid_t pid);
  // The window's pixels now; false when the window cannot be read (gone, unmapped).
  bool Grab(unsigned long window, WindowPicture& picture);
  // A press and release of the first button at (x, y) of the window.
  void Tap(unsigned long window, int x, int y);
  // Hears of the presents (damage to its pixels) of `window` from now on, instead of another's.
  void Follow(unsigned long window);
  // Whether the window followed presented since the last call, waiting up to `timeout`.
  bool WaitForPresent(std::chrono::milliseconds timeout);
  // The presents the server receives for `window` over `seconds` (it is followed after).
  long CountPresents(unsigned long window, double seconds);

 private:
  struct Connection;
  explicit DisplayWatch(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> x_;
};

}  // namespace bench
