#pragma once
// What the lumarith command line asks for. Parsing never exits or prints: main() decides what
// to do with help, a version request or a mistake.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/time/date_time.h"

struct CommandLine {
  static constexpr int kDefaultScreenshotFrames = 30;

  bool help = false;
  bool version = false;
  std::optional<bool> fullscreen;                   // --fullscreen / --windowed; else as remembered
  std::optional<glm::ivec2> size;                   // --size WxH, window points
  std::optional<std::filesystem::path> script;      // --script FILE
  std::optional<std::filesystem::path> screenshot;  // --screenshot PATH
  std::optional<int> frames;  // --frames N: quit (or take the screenshot) after N
  int FramesToRun() const { return frames.value_or(kDefaultScreenshotFrames); }
  std::optional<std::string> game;  // --game TYPE
  bool sphere = false;              // --sphere
  bool fixedRotation = false;       // --fixed
  bool developerAids = false;       // --dev
  // --dev-now: the moment the game's clock starts at (local unless it ends in Z).
  std::optional<engine::DateTime> devNow;
  std::optional<std::uint32_t> seed;            // --seed N
  std::optional<std::filesystem::path> assets;  // --assets DIR
  std::optional<int> multisamples;              // --msaa N

  // Scripts, screenshots and counted runs play the same every time: a fixed frame time, every
  // frame drawn.
  bool scripted() const {
    return script.has_value() || screenshot.has_value() || frames.has_value();
  }

  // The options, or nothing with `error` naming the mistake.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& arguments,
                                          std::string* error);
  static std::string Usage();
  // "2027-01-02T09:30", with ":SS" if wanted, local time; a final "Z" makes it UTC.
  static std::optional<engine::DateTime> ParseMoment(const std::string& text);
};
