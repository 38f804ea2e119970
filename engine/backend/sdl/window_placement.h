#pragma once
// Where the game window stands and how big it is, remembered between runs in the preference
// store. The first run has nothing remembered: the window then fits the display, as a portrait
// 9:16 window when the display is tall enough for one that people can read and tap, else as a
// 16:9 landscape window.

#include <optional>

#include <glm/glm.hpp>

namespace engine::sdl {

struct WindowPlacement {
  static constexpr const char* kWidthKey = "Window_Width";
  static constexpr const char* kHeightKey = "Window_Height";
  static constexpr const char* kXKey = "Window_X";
  static constexpr const char* kYKey = "Window_Y";
  static constexpr const char* kFullscreenKey = "Window_Fullscreen";
  // A window smaller than this is no use to anyone; remembered sizes below it are ignored.
  static constexpr glm::ivec2 kMinimumSize{240, 240};
  // The share of the usable display a first window takes.
  static constexpr float kDisplayShare = 0.9f;
  // A portrait window shorter than this would squeeze the interface below readable sizes.
  static constexpr int kMinimumPortraitHeight = 800;

  glm::ivec2 size{0};
  std::optional<glm::ivec2> position;
  bool fullscreen = false;

  // The first size for a display whose usable area is `usable` (points).
  static glm::ivec2 FirstSize(glm::ivec2 usable);
  // What the store remembers, or nothing when no usable size was stored.
  static std::optional<WindowPlacement> Load();
  // Writes and flushes the placement. A fullscreen window keeps the windowed size and position
  // it had, so leaving fullscreen on the next run brings them back.
  void Save() const;
};

}  // namespace engine::sdl
