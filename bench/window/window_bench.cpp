// Whole-process measures of the game in its window, against the bare SDL2 + GL 3.3 program
// (bench/bare_window) measured in the same run:
//   start-up  exec to the first frame shown, median of 7 fresh runs of each, interleaved;
//   memory    resident memory on the first screen after two seconds (120 frames);
//   idle      CPU share of the whole process on the first screen, nothing animating, over 10 s;
//   in play   the same with a game in play and nothing moving, and the frames it drew.
// Needs a display (run under xvfb-run). Usage:
//   lumarith_window_bench [--lumarith PATH] [--bare PATH] [--msaa N] [--runs N]

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Child {
  pid_t pid = -1;
  int output = -1;  // the child's stderr
  Clock::time_point started;
};

// Starts `argv` with its stderr on a pipe, in a user data folder of its own.
Child Spawn(const std::vector<std::string>& argv, const fs::path& dataFolder) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0 &&
        std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0)
      environment.emplace_back(*e);
  }
  environment.push_back("XDG_DATA_HOME=" + dataFolder.string());
  environment.push_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> args, envs;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : environment) envs.push_back(const_cast<char*>(e.c_str()));
  envs.push_back(nullptr);
  Child child;
  child.started = Clock::now();
  if (posix_spawn(&child.pid, args[0], &actions, nullptr, args.data(), envs.data()) != 0)
    child.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  child.output = pipeEnds[0];
  return child;
}

// Reads the child's stderr until a line holds `marker`; the line, or nothing at its end.
std::optional<std::string> WaitForLine(const Child& child, const std::string& marker,
                                       std::string& pending) {
  char buffer[4096];
  for (;;) {
    const std::size_t newline = pending.find('\n');
    if (newline != std::string::npos) {
      std::string line = pending.substr(0, newline);
      pending.erase(0, newline + 1);
      if (line.find(marker) != std::string::npos) return line;
      continue;
    }
    const ssize_t got = read(child.output, buffer, sizeof buffer);
    if (got <= 0) return std::nullopt;
    pending.append(buffer, static_cast<std::size_t>(got));
  }
}

int Finish(Child& child, bool kill) {
  if (kill && child.pid > 0) ::kill(child.pid, SIGTERM);
  int status = 0;
  if (child.pid > 0) waitpid(child.pid, &status, 0);
  if (child.output >= 0) close(child.output);
  child = {};
  return status;
}

long NumberAfter(const std::string& line, const std::string& before) {
  const std::size_t at = line.find(before);
  return at == std::string::npos ? -1 : std::atol(line.c_str() + at + before.size());
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// Clock ticks of CPU used by the process and all its threads so far.
long ProcessCpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) {
      stime = std::atol(field.c_str());
      break;
    }
  }
  return utime + stime;
}

struct InPlay {
  double cpuShare = -1;   // % of one core over the 10 s
  long framesDrawn = -1;  // in the whole run
};

// A game of `type` in play with nothing moving, as a player leaves it to think: the process's
// CPU over 10 s after 5 s to settle (the block flies in), and the frames it drew in all. A first
// play opens on its instructions, so the game is played once before in the same folder.
InPlay RestingInPlay(const std::vector<std::string>& game, const char* type,
                     const fs::path& folder) {
  std::vector<std::string> inPlay = game;
  inPlay.insert(inPlay.end(), {"--game", type});
  std::vector<std::string> firstPlay = inPlay;
  firstPlay.insert(firstPlay.end(), {"--frames", "30"});
  Child first = Spawn(firstPlay, folder);
  Finish(first, false);
  Child play = Spawn(inPlay, folder);
  InPlay result;
  std::string pending;
  if (WaitForLine(play, "First frame shown", pending)) {
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const long before = ProcessCpuTicks(play.pid);
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const long after = ProcessCpuTicks(play.pid);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.cpuShare = 100.0 * static_cast<double>(after - before) /
                      static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
    ::kill(play.pid, SIGTERM);
    if (const auto line = WaitForLine(play, "frames drawn", pending))
      result.framesDrawn = NumberAfter(*line, "stopping after ");
  }
  Finish(play, true);
  return result;
}

struct Options {
  std::string lumarith = LUMARITH_GAME_PROGRAM;
  std::string bare = LUMARITH_BARE_PROGRAM;
  std::string msaa = "4";
  int runs = 7;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--lumarith") options.lumarith = argv[i + 1];
    if (flag == "--bare") options.bare = argv[i + 1];
    if (flag == "--msaa") options.msaa = argv[i + 1];
    if (flag == "--runs") options.runs = std::max(1, std::atoi(argv[i + 1]));
  }
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "lumarith_window_bench needs a display: run it under xvfb-run\n");
    return 77;
  }
  char pattern[] = "/tmp/lumarith-window-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path scratch = pattern;
  int fresh = 0;
  auto freshFolder = [&] {
    const fs::path folder = scratch / std::to_string(fresh++);
    fs::create_directories(folder);
    return folder;
  };
  const std::vector<std::string> game = {options.lumarith, "--windowed", "--size",
                                         "1280x720",       "--msaa",     options.msaa};
  const std::vector<std::string> bare = {options.bare, "--msaa", options.msaa};

  // Start-up: until the first frame is shown; each run fresh, the two programs taking turns so
  // that a busy moment of the machine falls on both alike.
  std::vector<double> bareStarts, gameStarts;
  for (int run = 0; run < options.runs; ++run) {
    for (const bool isGame : {false, true}) {
      std::vector<std::string> command = isGame ? game : bare;
      command.insert(command.end(), {"--frames", "1"});
      Child child = Spawn(command, freshFolder());
      std::string pending;
      const auto line = WaitForLine(child, "First frame shown", pending);
      const double ms =
          std::chrono::duration<double, std::milli>(Clock::now() - child.started).count();
      Finish(child, false);
      if (!line) {
        std::fprintf(stderr, "%s showed no first frame\n", command[0].c_str());
        return 1;
      }
      (isGame ? gameStarts : bareStarts).push_back(ms);
    }
  }

  // Memory: resident on the first screen after two seconds of frames.
  long memory[2] = {0, 0};
  for (const bool isGame : {false, true}) {
    std::vector<std::string> command = isGame ? game : bare;
    command.insert(command.end(), {"--frames", "120"});
    Child child = Spawn(command, freshFolder());
    std::string pending;
    const auto line = WaitForLine(child, "resident memory", pending);
    Finish(child, false);
    memory[isGame ? 1 : 0] = line ? NumberAfter(*line, "resident memory ") : -1;
  }

  // Idle: the first screen with nothing moving, as a player leaves it.
  Child idle = Spawn(game, freshFolder());
  std::string pending;
  double idleShare = -1;
  if (WaitForLine(idle, "First frame shown", pending)) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long before = ProcessCpuTicks(idle.pid);
    const auto start = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const long after = ProcessCpuTicks(idle.pid);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    idleShare = 100.0 * static_cast<double>(after - before) /
                static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
  }
  Finish(idle, true);

  // In play, nothing moving: a player looking at the block, of 6 and of 8 cubes a side.
  const char* const kResting[] = {"StandardGame", "GiantGame"};
  InPlay resting[2];
  for (int i = 0; i < 2; ++i) resting[i] = RestingInPlay(game, kResting[i], freshFolder());
  fs::remove_all(scratch);

  const double bareMedian = Median(bareStarts);
  const double gameMedian = Median(gameStarts);
  std::printf("MSAA samples asked for: %s\n", options.msaa.c_str());
  std::printf("start-up, exec to first frame shown (median of %d):\n", options.runs);
  std::printf("  bare SDL2 + GL 3.3   %7.1f ms\n", bareMedian);
  std::printf("  lumarith             %7.1f ms   (%.2fx the bare program)\n", gameMedian,
              bareMedian > 0 ? gameMedian / bareMedian : 0.0);
  std::printf("resident memory on the first screen after 120 frames:\n");
  std::printf("  bare SDL2 + GL 3.3   %7.1f MB\n", memory[0] / 1024.0);
  std::printf("  lumarith             %7.1f MB   (+%.1f MB)\n", memory[1] / 1024.0,
              (memory[1] - memory[0]) / 1024.0);
  std::printf("idle CPU on the first screen over 10 s: %.2f %% of one core\n", idleShare);
  std::printf("a game in play with nothing moving, over 10 s after 5 s to settle:\n");
  for (int i = 0; i < 2; ++i)
    std::printf("  %-13s        %5.2f %% of one core, %ld frames drawn in the whole run\n",
                kResting[i], resting[i].cpuShare, resting[i].framesDrawn);
  return 0;
}
