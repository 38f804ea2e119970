#include "engine/app/screen.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime_reset.h"

namespace engine {
namespace {

int g_width = Screen::kDefaultWidth;
int g_height = Screen::kDefaultHeight;
float g_dpi = 0.0f;

[[maybe_unused]] const bool registered = RuntimeReset::Register([] {
  g_width = Screen::kDefaultWidth;
  g_height = Screen::kDefaultHeight;
  g_dpi = 0.0f;
});

}  // namespace

int Screen::width() {
  return g_width;
}
int Screen::height() {
  return g_height;
}
float Screen::dpi() {
  return g_dpi;
}

void Screen::SetSize(int newWidth, int newHeight) {
  // Layout divides by these; a minimised window's 0x0 must not reach it.
  if (newWidth < 1 || newHeight < 1) {
    Log::Warning("Screen size " + std::to_string(newWidth) + "x" + std::to_string(newHeight) +
                 " ignored; keeping " + std::to_string(g_width) + "x" + std::to_string(g_height));
    return;
  }
  g_width = newWidth;
  g_height = newHeight;
}

void Screen::SetDpi(float newDpi) {
  g_dpi = (std::isfinite(newDpi) && newDpi > 0.0f) ? newDpi : 0.0f;
}

}  // namespace engine
