// The frames where something is drawn for the first time, through the real window backend at
// 1280x720 on whatever GL the display offers (Mesa's software renderer under Xvfb), from the very
// first frame of a first start: the main menu's first 60 frames (its opening motion, while the
// shaders later screens need are made ready), the first game's first 60 frames after the
// instructions close (the block assembles), the 60 frames from the first pair cleared (its
// burst) and the 60 from the first end-of-game window. A frame is timed from the one shown before
// it to its own showing, as a player sees it, twice: the main thread's CPU time and the wall time,
// unpaced. Reports the worst and the median of each stretch (goal: none over 16 ms) and the frame
// the worst came at; the first frame of all (start-up, measured on its own by
// lumarith_window_bench) is reported apart.
//
// A first start has empty caches: unless MESA_SHADER_CACHE_DIR is set already, the driver's
// shader cache is pointed at a fresh empty folder before the window opens. That holds only when
// this is the first window of the process: run it alone (--benchmark_filter=FirstUse).
// Needs a display; skipped without one.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/game_in_window.h"
#include "bench/menu_hand.h"
#include "engine/backend/sdl/window_runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/testing/temp_folder.h"
#include "engine/ui/ui_layout.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"
#include "game/screens/ui_manager.h"

namespace {

using State = UIManager::State;
using Clock = std::chrono::steady_clock;

constexpr int kStretch = 60;
constexpr int kMostFramesForState = 5400;

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

struct Worst {
  std::string stretch;
  double mainMs = 0;
  double wallMs = 0;
  double medianWallMs = 0;
  int frame = 0;  // which frame of the stretch had the worst wall time, from 1
  // What that frame drew.
  int drawCalls = 0, cubes = 0, particles = 0;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

class FirstUses {
 public:
  FirstUses(engine::World& world, engine::sdl::WindowRuntime& runtime)
      : world_(world), runtime_(runtime) {
    // Just before a frame is shown: from there to the next is what the player waits.
    runtime_.SetAfterDraw([this] {
      const Clock::time_point now = Clock::now();
      const double main = ThreadCpuMs();
      if (shown_) {
        lastWallMs_ = std::chrono::duration<double, std::milli>(now - lastShown_).count();
        lastMainMs_ = main - lastShownMain_;
      } else {
        lastWallMs_ = std::chrono::duration<double, std::milli>(now - firstStart_).count();
        lastMainMs_ = main - firstStartMain_;
      }
      shown_ = true;
      lastShown_ = now;
      lastShownMain_ = main;
      ++framesShown_;
    });
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::vector<Worst>& rows() const { return rows_; }

  // Runs `count` frames and keeps the worst of them as the stretch NAME.
  void Stretch(const char* name, int count = kStretch) {
    if (!ok()) return;
    Worst worst{name};
    std::vector<double> walls;
    for (int i = 1; i <= count; ++i) {
      const std::uint64_t before = framesShown_;
      Frame();
      if (framesShown_ == before) continue;
      if (framesShown_ == 1) {
        rows_.push_back({"first frame (start-up)", lastMainMs_, lastWallMs_, lastWallMs_, 1});
        continue;
      }
      walls.push_back(lastWallMs_);
      worst.mainMs = std::max(worst.mainMs, lastMainMs_);
      if (lastWallMs_ > worst.wallMs) {
        worst.wallMs = lastWallMs_;
        worst.frame = i;
        const auto& stats = runtime_.stats();
        worst.drawCalls = stats.drawCalls;
        worst.cubes = stats.scene.cubes;
        worst.particles = stats.scene.particles;
      }
    }
    worst.medianWallMs = Median(walls);
    rows_.push_back(worst);
  }

  void Frame() {
    if (!shown_) {
      firstStart_ = Clock::now();
      firstStartMain_ = ThreadCpuMs();
    }
    runtime_.RunFrame(world_);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  void Click(const char* name) {
    if (ok()) error_ = bench::TapControl(runtime_, name, [this] { Frame(); });
  }

  void Until(State state) {
    if (ok()) error_ = bench::WaitForState(state, kMostFramesForState, [this] { Frame(); });
  }

  int PairsLeft() const {
    Game* game = Game::current();
    GameBlock* block = game ? game->gameBlock() : nullptr;
    return block ? static_cast<int>(block->cubes.size()) / 2 : 0;
  }

  // One pair tapped, a frame apart; false when the block has none left.
  bool TapAPair() {
    Game* game = Game::current();
    GameBlock* block = game ? game->gameBlock() : nullptr;
    if (!block || block->cubes.empty()) return false;
    Cube* first = block->cubes.front();
    Cube* twin = nullptr;
    for (Cube* other : block->cubes)
      if (other != first && other->Matches(*first)) twin = other;
    if (!twin) {
      error_ = "a cube without its twin";
      return false;
    }
    first->ReportTap();
    Frame();
    twin->ReportTap();
    return true;
  }

 private:
  engine::World& world_;
  engine::sdl::WindowRuntime& runtime_;
  bool shown_ = false;
  std::uint64_t framesShown_ = 0;
  Clock::time_point firstStart_{}, lastShown_{};
  double firstStartMain_ = 0, lastShownMain_ = 0;
  double lastWallMs_ = 0, lastMainMs_ = 0;
  std::vector<Worst> rows_;
  std::string error_;
};

void BM_FirstUseFrames(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  engine::TempFolder shaderCache("lumarith-first-use-shader-cache");
  setenv("MESA_SHADER_CACHE_DIR", shaderCache.path().c_str(), 0);
  {
    bench::GameInWindow game("lumarith-first-use-bench");
    std::string error;
    if (!game.Open(glm::ivec2(1280, 720), static_cast<int>(state.range(0)), &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    FirstUses uses(game.world(), game.runtime());
    for (auto _ : state) {
      uses.Stretch("main menu, first frames");
      uses.Click("MainMenuPlay");
      uses.Frames(30);
      uses.Click("ChooseGame_StandardGame");
      uses.Frames(30);
      uses.Click("OptionsStart");
      uses.Until(State::instructions);
      uses.Frames(30);
      uses.Click("InstructionsClose");
      uses.Stretch("first game, first frames");
      uses.Frames(600);  // the block has assembled
      if (!uses.TapAPair()) break;
      uses.Stretch("first pair cleared");
      // Every pair but the last, quickly; then, as in play, the last pair's burst is the only
      // one alive behind the window it brings.
      while (uses.ok() && uses.PairsLeft() > 1 && uses.TapAPair()) uses.Frames(2);
      uses.Frames(120);
      uses.TapAPair();
      uses.Until(State::pointsGameWon);
      uses.Stretch("first end-of-game window");
    }
    if (!uses.ok()) state.SkipWithError(uses.error().c_str());
    std::printf("\n%-28s %14s %14s %15s %6s %6s %6s %9s\n", "stretch", "worst main ms",
                "worst wall ms", "median wall ms", "frame", "draws", "cubes", "particles");
    double worstMain = 0, worstWall = 0;
    for (const Worst& row : uses.rows()) {
      std::printf("%-28s %14.2f %14.2f %15.2f %6d %6d %6d %9d\n", row.stretch.c_str(), row.mainMs,
                  row.wallMs, row.medianWallMs, row.frame, row.drawCalls, row.cubes, row.particles);
      if (row.frame == 1 && row.stretch.starts_with("first frame")) continue;
      worstMain = std::max(worstMain, row.mainMs);
      worstWall = std::max(worstWall, row.wallMs);
    }
    state.counters["worst_main_ms"] = worstMain;
    state.counters["worst_wall_ms"] = worstWall;
  }
}
BENCHMARK(BM_FirstUseFrames)->ArgName("msaa")->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
