// Every screen and window of the player's road opened through the real window backend at
// 1280x720 (Mesa's software renderer under Xvfb): the main menu, choose game, options, the
// instructions, the in-game screen of a points, a timed and a speed game, pause, settings, the
// message dialog, the won, lost, high-score and chest windows, the game-over choices and the exit
// question. Each is opened the way a player opens it, by a click on the control that shows it.
// Reports, for each screen, the worst frame from the click until it has settled (its opening
// motion, and any loading the click set off) and, once settled, the median frame and the heap
// allocations per frame, ours (the main thread's C++ allocations) and the whole process's (every
// thread, malloc included). Each frame is timed twice: the main thread's CPU time (the game's own
// work: events, tick, layout, issuing the draws), and its wall time unpaced, which under a
// software renderer is mostly the rasteriser's threads and moves with the machine's load.
// Needs a display; skipped without one.

#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/game_in_window.h"
#include "bench/menu_hand.h"
#include "engine/backend/sdl/window_runtime.h"
#include "engine/core/user_data.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/testing/temp_folder.h"
#include "engine/ui/ui_layout.h"
#include "game/block/game_block.h"
#include "game/player/player.h"
#include "game/rules/game.h"
#include "game/rules/timed_game.h"
#include "game/scene/game_scene.h"
#include "game/screens/ui_manager.h"

namespace {

using State = UIManager::State;
using Clock = std::chrono::steady_clock;

// Frames a screen is given after its click to finish its opening motion (a quarter second).
constexpr int kSettleFrames = 40;
constexpr int kSteadyFrames = 60;
// The most frames a state is awaited (a minute and a half of game time).
constexpr int kMostFramesForState = 5400;
// A speed game's clock cut short, so that its loss comes within the run.
constexpr std::int64_t kShortLimit = 3000;

// The in-game screens settle for this long: the block assembles, and every digit of the clock
// has been drawn once, so that its glyphs are in the interface's atlas.
constexpr int kInGameSettleFrames = 720;

struct FrameTime {
  double mainMs = 0;
  double wallMs = 0;
};

struct Row {
  std::string screen;
  FrameTime worstOpening;
  FrameTime steadyMedian;
  double allocationsPerFrame = 0;
  double processAllocationsPerFrame = 0;
};

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

double Median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

class Road {
 public:
  Road(engine::World& world, engine::sdl::WindowRuntime& runtime, WindowPlayer& hands)
      : world_(world), runtime_(runtime), hands_(hands) {
    frames_.reserve(kMostFramesForState * 4);
    rows_.reserve(32);
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::vector<Row>& rows() const { return rows_; }

  void Frame() {
    const Clock::time_point start = Clock::now();
    const double mainStart = ThreadCpuMs();
    runtime_.RunFrame(world_);
    frames_.push_back({ThreadCpuMs() - mainStart,
                       std::chrono::duration<double, std::milli>(Clock::now() - start).count()});
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }

  // A press and a release at the middle of the control NAME, a frame each, as a hand makes them.
  void Click(const char* name) {
    if (ok()) error_ = bench::TapControl(runtime_, name, [this] { Frame(); });
  }

  void Until(State state) {
    if (ok()) error_ = bench::WaitForState(state, kMostFramesForState, [this] { Frame(); });
  }

  // Every pair of the block, tapped through the pointer by the player, as a person would.
  void ClearBlock() {
    Player& player = hands_.player();
    for (int guard = 0; ok() && guard < 1000; ++guard) {
      const GameBlock* block = Player::CurrentBlock();
      if (!block || block->cubes.empty()) return;
      player.hand().Begin(player.ClearPair());
      while (hands_.SendNextMove()) Frame();
      if (!player.hand().Result())
        error_ = "the player could not clear a pair: " + player.problem();
    }
  }

  // The screen opened by `open` (which clicks and waits as a player would): its worst frame
  // from the first frame `open` runs until it has settled, then its steady frames.
  template <class Open>
  void Measure(const char* screen, Open open, int settleFrames = kSettleFrames) {
    if (!ok()) return;
    const std::size_t first = frames_.size();
    open();
    Frames(settleFrames);
    if (!ok()) return;
    Row row;
    row.screen = screen;
    for (std::size_t i = first; i < frames_.size(); ++i) {
      row.worstOpening.mainMs = std::max(row.worstOpening.mainMs, frames_[i].mainMs);
      row.worstOpening.wallMs = std::max(row.worstOpening.wallMs, frames_[i].wallMs);
    }
    const std::size_t steadyStart = frames_.size();
    const std::uint64_t allocations = bench::AllocationCount();
    const std::uint64_t processAllocations = bench::ProcessAllocationCount();
    Frames(kSteadyFrames);
    row.allocationsPerFrame =
        static_cast<double>(bench::AllocationCount() - allocations) / kSteadyFrames;
    row.processAllocationsPerFrame =
        static_cast<double>(bench::ProcessAllocationCount() - processAllocations) / kSteadyFrames;
    std::vector<double> main, wall;
    for (std::size_t i = steadyStart; i < frames_.size(); ++i) {
      main.push_back(frames_[i].mainMs);
      wall.push_back(frames_[i].wallMs);
    }
    row.steadyMedian = {Median(main), Median(wall)};
    rows_.push_back(row);
  }

  void StartThroughMenus(const char* chooseButton, const char* gameName) {
    Measure("choose game", [&] { Click("MainMenuPlay"); });
    Measure("options", [&] { Click(chooseButton); });
    Measure(gameName, [&] {
      Click("OptionsStart");
      Until(State::instructions);
    });
  }

 private:
  engine::World& world_;
  engine::sdl::WindowRuntime& runtime_;
  WindowPlayer& hands_;
  std::vector<FrameTime> frames_;
  std::vector<Row> rows_;
  std::string error_;
};

void PlayTheRoad(Road& road) {
  road.Frames(120);  // start-up is measured on its own (lumarith_window_bench)
  road.Measure("main menu", [] {});

  // A points game, won, through every window of its end.
  road.StartThroughMenus("ChooseGame_StandardGame", "instructions (points game made)");
  road.Measure(
      "in game, points", [&] { road.Click("InstructionsClose"); }, kInGameSettleFrames);
  road.Measure("pause", [&] { road.Click("GamePause"); });
  road.Measure("settings", [&] { road.Click("PausedSettings"); });
  road.Click("SettingsClose");
  road.Click("PausedResume");
  road.Frames(30);
  road.Measure("message dialog", [&] { road.Click("GameRestart"); });
  road.Click("MessageDialogNo");
  road.Frames(30);
  road.Measure("points won", [&] {
    road.ClearBlock();
    road.Until(State::pointsGameWon);
  });
  road.Frames(120);  // the collection bonus is counted
  road.Measure("high score", [&] {
    road.Click("PointsWonContinue");
    road.Until(State::hiScore);
  });
  // The chest's whole sequence, from the tap to the game-over choices.
  road.Measure("treasure chest", [&] {
    road.Click("HiScoreGameWindow");
    road.Until(State::gameOverChoices);
  });
  road.Measure("game-over choices", [&] {});

  // A timed game, won.
  road.Measure("choose game (again)", [&] { road.Click("ChooseAnotherGame"); });
  road.Measure("options (timed)", [&] { road.Click("ChooseGame_LimitedTimeGame"); });
  road.Measure("instructions (timed game made)", [&] {
    road.Click("OptionsStart");
    road.Until(State::instructions);
  });
  road.Measure(
      "in game, timed", [&] { road.Click("InstructionsClose"); }, kInGameSettleFrames);
  road.Measure("timed won", [&] {
    road.ClearBlock();
    road.Until(State::timedGameWon);
  });
  road.Click("TimedWonContinue");
  road.Until(State::gameOverChoices);
  road.Frames(30);
  road.Measure("main menu (from a game)", [&] {
    road.Click("GameOverMainMenu");
    road.Until(State::mainMenu);
  });

  // A speed game, lost.
  road.StartThroughMenus("ChooseGame_SpeedCube", "instructions (speed game made)");
  road.Measure(
      "in game, speed", [&] { road.Click("InstructionsClose"); }, kInGameSettleFrames);
  road.Measure("lost", [&] {
    if (auto* game = dynamic_cast<TimedGame*>(Game::current()))
      game->SetTimeLimit(game->elapsedTime() + kShortLimit);
    road.Until(State::gameLost);
  });
  road.Click("GameLostContinue");
  road.Until(State::gameOverChoices);
  road.Frames(30);
  road.Click("GameOverMainMenu");
  road.Until(State::mainMenu);
  road.Frames(30);
  road.Measure("exit question", [&] { road.Click("MainMenuExit"); });
  road.Click("ExitGameNo");
}

void BM_RoadFrames(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display (run under xvfb-run)");
    return;
  }
  {
    bench::GameInWindow game("lumarith-road-bench");
    std::string error;
    if (!game.Open(glm::ivec2(1280, 720), 4, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine::World& world = game.world();
    engine::sdl::WindowRuntime& runtime = game.runtime();
    Road road(world, runtime, game.player());
    for (auto _ : state) PlayTheRoad(road);
    if (!road.ok()) state.SkipWithError(road.error().c_str());
    FrameTime worst;
    double mostAllocations = 0;
    double mostProcessAllocations = 0;
    std::printf("\n%-32s %22s %22s %17s\n%-32s %22s %22s %17s\n", "", "worst opening frame",
                "steady median frame", "allocs / frame", "screen", "main CPU / wall ms",
                "main CPU / wall ms", "ours / process");
    for (const Row& row : road.rows()) {
      std::printf("%-32s %10.2f / %9.2f %10.2f / %9.2f %7.2f / %7.2f\n", row.screen.c_str(),
                  row.worstOpening.mainMs, row.worstOpening.wallMs, row.steadyMedian.mainMs,
                  row.steadyMedian.wallMs, row.allocationsPerFrame, row.processAllocationsPerFrame);
      mostProcessAllocations = std::max(mostProcessAllocations, row.processAllocationsPerFrame);
      worst.mainMs = std::max(worst.mainMs, row.worstOpening.mainMs);
      worst.wallMs = std::max(worst.wallMs, row.worstOpening.wallMs);
      mostAllocations = std::max(mostAllocations, row.allocationsPerFrame);
    }
    state.counters["worst_open_main_ms"] = worst.mainMs;
    state.counters["worst_open_wall_ms"] = worst.wallMs;
    state.counters["most_steady_allocs"] = mostAllocations;
    state.counters["most_steady_process_allocs"] = mostProcessAllocations;
    state.counters["screens"] = static_cast<double>(road.rows().size());
  }
}
BENCHMARK(BM_RoadFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
