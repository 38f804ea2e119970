/*
 * Keeps the surface's size and density in one record held by the current runtime, so a reset
 * brings the defaults back, and filters out values that layout could not use.
 */
#include "engine/app/screen.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {
namespace {

// The runtime's display.
struct Display {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = 0.0f;
};

Display& TheDisplay() {
  return Runtime::Current().Get<Display>();
}

}  // namespace

int Screen::width() {
  return TheDisplay().width;
}
int Screen::height() {
  return TheDisplay().height;
}
float Screen::dpi() {
  return TheDisplay().dpi;
}

void Screen::SetSize(int newWidth, int newHeight) {
  // Layout divides by these; a minimised window's 0x0 must not reach it.
  if (newWidth < 1 || newHeight < 1) {
    Log::Warning("Screen size " + std::to_string(newWidth) + "x" + std::to_string(newHeight) +
                 " ignored; keeping " + std::to_string(TheDisplay().width) + "x" +
                 std::to_string(TheDisplay().height));
    return;
  }
  // Reached only when both sides are valid, so 1280x0 changes neither.
  TheDisplay().width = newWidth;
  TheDisplay().height = newHeight;
}

void Screen::SetDpi(float newDpi) {
  // Unlike a refused size, a bad density is not ignored: it overwrites the earlier value with 0,
  // without a warning.
  TheDisplay().dpi = (std::isfinite(newDpi) && newDpi > 0.0f) ? newDpi : 0.0f;
}

}  // namespace engine
