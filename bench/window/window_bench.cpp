// Whole-process measures of the game in its window, against the bare SDL2 + GL 3.3 program
// (bench/bare_window) and, when asked, a peer program, measured in the same run. The bench is an
// X client of the same display: a frame counts once the X server shows it, and the menu is
// tapped as a player's pointer taps it.
//   start-up  median of N fresh runs of each, the programs taking turns, on a first start (an
//             empty data folder) and for a returning player (the folder of an earlier run):
//             exec to the first frame shown (the window's pixels hold more than one colour),
//             to the first screen shown (its light background, where the bare program is
//             light from its first frame), and to interactive (a tap on the menu's Play
//             button answered on screen: the window dims); the whole process's CPU beside;
//   memory    resident memory two seconds after the first frame is shown;
//   idle      CPU of the whole process on the first screen over 10 s, and presents received;
//   in play   the same with a game in play and nothing moving, at 6 and 8 cubes a side and in
//             a timed game.
// Both programs run with the multisampling the game really uses (it logs it; on a software
// renderer none), unless --msaa forces a count on both. A peer (--peer PATH, e.g.
// /usr/games/kmahjongg) cannot be tapped where we know a button is: its start ends when its
// picture settles (no more than a clock's worth of it changed for a second). Needs a display (run
// under xvfb-run). Usage:
//   lumarith_window_bench [--lumarith PATH] [--bare PATH] [--peer PATH] [--msaa N] [--runs N]
// e.g. taskset -c 11-12 dbus-run-session -- xvfb-run -a -s "-screen 0 1600x1200x24"
//        build-release/bench/lumarith_window_bench --peer /usr/games/kmahjongg

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/window/display_watch.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Where the game's main menu has its Play button and a patch of its background at 1280x720
// (the bare program draws its button at the same place).
constexpr int kPlayX = 640, kPlayY = 261;
constexpr int kBackgroundX = 40, kBackgroundY = 40;
// The first screen's background is light; the menu's answer to Play dims it.
constexpr double kLight = 0.8;
constexpr double kDimmedBy = 0.05;
// How often to look for a program's window until it has one; then the presents say when to look.
constexpr auto kLookEvery = std::chrono::milliseconds(2);
constexpr auto kTapEvery = std::chrono::milliseconds(16);
// A picture has settled when nothing but a small part of it (a clock in a status bar, a
// blinking caret) has changed for a second.
constexpr auto kSettledAfter = std::chrono::seconds(1);
constexpr double kSmallChange = 0.01;
constexpr auto kGiveUpAfter = std::chrono::seconds(30);

struct Child {
  pid_t pid = -1;
  Clock::time_point started;
};

// Starts `argv` in a user data and configuration folder of its own, its output in files there.
Child Spawn(const std::vector<std::string>& argv, const fs::path& folder) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string out = (folder / "stdout.txt").string();
  const std::string err = (folder / "stderr.txt").string();
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0 &&
        std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0 &&
        std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0)
      environment.emplace_back(*e);
  }
  environment.push_back("XDG_DATA_HOME=" + (folder / "data").string());
  environment.push_back("XDG_CONFIG_HOME=" + (folder / "config").string());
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
  return child;
}

// Ends the child (SIGTERM lets it quit as a player's quit does, SIGKILL stops it where it is)
// and answers the CPU time its whole process used, in milliseconds.
double Finish(Child& child, int signal) {
  if (child.pid <= 0) return -1;
  if (signal) ::kill(child.pid, signal);
  int status = 0;
  rusage usage{};
  wait4(child.pid, &status, 0, &usage);
  child = {};
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Whether the child has ended, leaving it to Finish to collect (and its CPU time with it).
bool Exited(const Child& child) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == child.pid;
}

double Median(std::vector<double> values) {
  std::erase_if(values, [](double v) { return v < 0; });
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? -1 : (n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU used by the process and all its threads so far, in milliseconds, to the kernel's tick.
double ProcessCpuMs(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) ticks += std::strtol(field.c_str(), nullptr, 10);
    if (i == 15) {
      ticks += std::strtol(field.c_str(), nullptr, 10);
      break;
    }
  }
  return 1e3 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

struct Program {
  std::string name;
  std::vector<std::string> command;
  bool hasPlayButton = true;  // the game and the bare program; a peer settles instead
};

struct Start {
  double firstFrame = -1;   // ms from exec: more than one colour on screen
  double firstScreen = -1;  // the first screen's light background shown
  double ready = -1;        // interactive (the tap answered), or for a peer settled
  double cpuToFirstFrame = -1;
  double cpuToReady = -1;  // from rusage, to the microsecond; not for a peer
};

// The child's window's picture once the server has something new to show: the first look when
// its window is found (followed from then on), then at each present. False when nothing new came
// within `timeout`.
bool NextPicture(bench::DisplayWatch& watch, const Child& child, unsigned long& window,
                 bench::WindowPicture& picture, std::chrono::milliseconds timeout) {
  if (!window) {
    std::this_thread::sleep_for(kLookEvery);
    window = watch.ViewableWindowOf(child.pid);
    if (!window) return false;
    watch.Follow(window);
    return watch.Grab(window, picture);
  }
  return watch.WaitForPresent(timeout) && watch.Grab(window, picture);
}

// One start of `program`, watched from exec until it answers the tap or settles.
Start MeasureStart(bench::DisplayWatch& watch, const Program& program, const fs::path& folder) {
  Child child = Spawn(program.command, folder);
  Start start;
  unsigned long window = 0;
  bench::WindowPicture picture, previous;
  double screenLightness = 0;
  Clock::time_point lastTap, lastChange;
  bool tapping = false;
  while (Clock::now() - child.started < kGiveUpAfter && !Exited(child)) {
    const bool seen = NextPicture(watch, child, window, picture, kTapEvery);
    const Clock::time_point now = Clock::now();
    const double ms = MillisecondsSince(child.started);
    if (tapping && now - lastTap >= kTapEvery) {
      watch.Tap(window, kPlayX, kPlayY);
      lastTap = now;
    }
    if (!program.hasPlayButton && start.firstFrame >= 0 && now - lastChange >= kSettledAfter) break;
    if (!seen) continue;
    if (start.firstFrame < 0 && !picture.OneColour()) {
      start.firstFrame = ms;
      start.cpuToFirstFrame = ProcessCpuMs(child.pid);
    }
    if (start.firstFrame < 0) continue;
    if (!program.hasPlayButton) {
      if (picture.ShareDifferentFrom(previous) > kSmallChange) {
        lastChange = now;
        start.ready = ms;
      }
      previous = picture;
      continue;
    }
    const double lightness = picture.LightnessAt(kBackgroundX, kBackgroundY);
    if (start.firstScreen < 0) {
      if (lightness < kLight) continue;
      start.firstScreen = ms;
      screenLightness = lightness;
      tapping = true;
      watch.Tap(window, kPlayX, kPlayY);
      lastTap = now;
    } else if (lightness < screenLightness - kDimmedBy) {
      start.ready = ms;
      break;
    }
    screenLightness = std::max(screenLightness, lightness);
  }
  const double cpu = Finish(child, SIGKILL);
  // A peer's would hold its second of rest.
  if (start.ready >= 0 && program.hasPlayButton) start.cpuToReady = cpu;
  return start;
}

// Leaves `folder` as a returning player's: the program has run once in it and quit as it quits
// for a player. The game does so after a counted run; a peer is asked to (SIGTERM) once its
// picture has settled.
void RunOnce(bench::DisplayWatch& watch, const Program& program, const fs::path& folder,
             bool quitsByItself) {
  std::vector<std::string> command = program.command;
  if (quitsByItself) command.insert(command.end(), {"--frames", "30"});
  Child child = Spawn(command, folder);
  if (quitsByItself) {
    Finish(child, 0);
    return;
  }
  unsigned long window = 0;
  bench::WindowPicture picture, previous;
  auto lastChange = Clock::now();
  while (Clock::now() - child.started < kGiveUpAfter && !Exited(child)) {
    if (NextPicture(watch, child, window, picture, std::chrono::milliseconds(100))) {
      if (picture.ShareDifferentFrom(previous) > kSmallChange) lastChange = Clock::now();
      previous = picture;
    }
    if (!previous.empty() && Clock::now() - lastChange >= kSettledAfter) break;
  }
  Finish(child, SIGTERM);
}

// What the game's log says of its multisampling: "4x MSAA" or "no MSAA"; -1 when it does not.
int MultisamplesLogged(const fs::path& folder) {
  std::ifstream log(folder / "stderr.txt");
  std::string line;
  while (std::getline(log, line)) {
    if (line.find(" pixels on ") == std::string::npos) continue;
    if (line.find("no MSAA") != std::string::npos) return 0;
    const std::size_t at = line.find("x MSAA");
    if (at == std::string::npos) return -1;
    std::size_t digits = at;
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(line[digits - 1]))) --digits;
    return static_cast<int>(std::strtol(line.c_str() + digits, nullptr, 10));
  }
  return -1;
}

// Waits until `child` shows its first frame; its window, or 0 when it never does.
unsigned long WaitForFirstFrame(bench::DisplayWatch& watch, const Child& child) {
  unsigned long window = 0;
  bench::WindowPicture picture;
  while (Clock::now() - child.started < kGiveUpAfter && !Exited(child)) {
    if (NextPicture(watch, child, window, picture, std::chrono::milliseconds(100)) &&
        !picture.OneColour())
      return window;
  }
  return 0;
}

struct AtRest {
  double cpuShare = -1;  // % of one core over the 10 s
  long presents = -1;    // frames the X server received in the 10 s
};

// The program left alone after `settle` seconds: its CPU and the frames it presented over 10 s.
AtRest MeasureAtRest(bench::DisplayWatch& watch, Child child, int settle) {
  AtRest result;
  if (const unsigned long window = WaitForFirstFrame(watch, child)) {
    std::this_thread::sleep_for(std::chrono::seconds(settle));
    const double before = ProcessCpuMs(child.pid);
    const auto start = Clock::now();
    result.presents = watch.CountPresents(window, 10.0);
    const double after = ProcessCpuMs(child.pid);
    result.cpuShare = 100.0 * (after - before) / MillisecondsSince(start);
  }
  Finish(child, SIGKILL);
  return result;
}

// Resident memory two seconds after the first screen shows (for a peer, after it settles).
long MeasureMemory(bench::DisplayWatch& watch, const Program& program, const fs::path& folder) {
  Child child = Spawn(program.command, folder);
  long kilobytes = -1;
  if (WaitForFirstFrame(watch, child)) {
    std::this_thread::sleep_for(std::chrono::seconds(2));
    kilobytes = ResidentKilobytes(child.pid);
  }
  Finish(child, SIGKILL);
  return kilobytes;
}

struct Options {
  std::string lumarith = LUMARITH_GAME_PROGRAM;
  std::string bare = LUMARITH_BARE_PROGRAM;
  std::string peer;
  std::optional<int> msaa;
  int runs = 7;
};

void PrintRatio(double value, double yardstick) {
  if (value >= 0 && yardstick > 0)
    std::printf(" (%5.2fx)", value / yardstick);
  else
    std::printf("         ");
}

Start MedianOf(const std::vector<Start>& starts) {
  auto median = [&](double Start::*field) {
    std::vector<double> values;
    for (const Start& s : starts) values.push_back(s.*field);
    return Median(values);
  };
  return {median(&Start::firstFrame), median(&Start::firstScreen), median(&Start::ready),
          median(&Start::cpuToFirstFrame), median(&Start::cpuToReady)};
}

void PrintStarts(const char* name, const Start& m, const Start* yardstick, const char* note) {
  std::printf("    %-22s", name);
  const double Start::*const fields[] = {&Start::firstFrame, &Start::firstScreen, &Start::ready,
                                         &Start::cpuToFirstFrame, &Start::cpuToReady};
  for (const double Start::*field : fields) {
    if (m.*field < 0) {
      std::printf("  %7s         ", "-");
      continue;
    }
    std::printf("  %7.1f", m.*field);
    PrintRatio(m.*field, yardstick ? yardstick->*field : -1);
  }
  std::printf("%s\n", note);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--lumarith") options.lumarith = argv[i + 1];
    if (flag == "--bare") options.bare = argv[i + 1];
    if (flag == "--peer") options.peer = argv[i + 1];
    if (flag == "--msaa") options.msaa = static_cast<int>(std::strtol(argv[i + 1], nullptr, 10));
    if (flag == "--runs")
      options.runs = std::max(1, static_cast<int>(std::strtol(argv[i + 1], nullptr, 10)));
  }
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "lumarith_window_bench needs a display: run it under xvfb-run\n");
    return 77;
  }
  // KDE programs such as kmahjongg will not start without a session bus.
  if (!options.peer.empty() && !std::getenv("DBUS_SESSION_BUS_ADDRESS"))
    std::fprintf(stderr, "no session bus: a KDE peer needs one (run under dbus-run-session)\n");
  const std::unique_ptr<bench::DisplayWatch> watch = bench::DisplayWatch::Open();
  if (!watch) return 1;
  char pattern[] = "/tmp/lumarith-window-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path scratch = pattern;
  int fresh = 0;
  auto freshFolder = [&] {
    const fs::path folder = scratch / std::to_string(fresh++);
    fs::create_directories(folder);
    return folder;
  };

  Program game{"lumarith", {options.lumarith, "--windowed", "--size", "1280x720"}};
  if (options.msaa)
    game.command.insert(game.command.end(), {"--msaa", std::to_string(*options.msaa)});
  // What the game really uses, from its own log, given to the bare program too.
  const fs::path probe = freshFolder();
  RunOnce(*watch, game, probe, true);
  const int samples = MultisamplesLogged(probe);
  if (samples < 0) {
    std::fprintf(stderr, "the game's log does not say its multisampling (%s)\n",
                 (probe / "stderr.txt").c_str());
    return 1;
  }
  const Program bare{"bare SDL2 + GL 3.3", {options.bare, "--msaa", std::to_string(samples)}};
  std::vector<Program> programs = {bare, game};
  if (!options.peer.empty())
    programs.push_back(
        {"peer " + fs::path(options.peer).filename().string(), {options.peer}, false});

  // Start-up: each run in a fresh folder, the programs taking turns so that a busy moment of
  // the machine falls on all alike.
  std::vector<Start> starts[2][3];  // [returning][program]
  for (int run = 0; run < options.runs; ++run) {
    for (const bool returning : {false, true}) {
      for (std::size_t p = 0; p < programs.size(); ++p) {
        const fs::path folder = freshFolder();
        if (returning && p > 0) RunOnce(*watch, programs[p], folder, p == 1);
        starts[returning][p].push_back(MeasureStart(*watch, programs[p], folder));
      }
    }
  }

  long memory[3] = {-1, -1, -1};
  for (std::size_t p = 0; p < programs.size(); ++p)
    memory[p] = MeasureMemory(*watch, programs[p], freshFolder());

  // Idle: the first screen with nothing moving, as a player leaves it.
  const AtRest idle = MeasureAtRest(*watch, Spawn(game.command, freshFolder()), 2);

  // In play, nothing moving: a player looking at the block, of 6 and of 8 cubes a side, and a
  // timed game, whose clock shows a new digit each second. A first play opens on its
  // instructions, so the game is played once before in the same folder.
  const char* const kResting[] = {"StandardGame", "GiantGame", "LimitedTimeGame"};
  AtRest resting[3];
  for (int i = 0; i < 3; ++i) {
    std::vector<std::string> inPlay = game.command;
    inPlay.insert(inPlay.end(), {"--game", kResting[i]});
    const fs::path folder = freshFolder();
    RunOnce(*watch, {game.name, inPlay}, folder, true);
    // The block flies in over the first seconds.
    resting[i] = MeasureAtRest(*watch, Spawn(inPlay, folder), 5);
  }
  fs::remove_all(scratch);

  std::printf("multisampling: the game uses %d samples (%s); the bare program is given the same\n",
              samples, options.msaa ? "as --msaa asked" : "its own choice for this GL");
  std::printf(
      "start-up, median of %d, ms from exec as the X server shows it "
      "(ratio to the bare program):\n",
      options.runs);
  std::printf("    %-22s  %-16s  %-16s  %-16s  %-16s  %-16s\n", "", "first frame", "first screen",
              "interactive", "CPU to 1st frame", "CPU to interact.");
  for (const bool returning : {false, true}) {
    std::printf("  %s:\n", returning ? "returning player (data from an earlier run)"
                                     : "first start (empty data folder)");
    const Start yardstick = MedianOf(starts[returning][0]);
    for (std::size_t p = 0; p < programs.size(); ++p)
      PrintStarts(programs[p].name.c_str(), MedianOf(starts[returning][p]),
                  p == 0 ? nullptr : &yardstick,
                  programs[p].hasPlayButton ? "" : "   (settled, not tapped)");
    const Start ours = MedianOf(starts[returning][1]);
    std::printf("    lumarith interactive against the bare program's first frame: %.2fx\n",
                yardstick.firstFrame > 0 ? ours.ready / yardstick.firstFrame : 0.0);
    const Start peer = programs.size() > 2 ? MedianOf(starts[returning][2]) : Start{};
    if (peer.firstFrame > 0 && peer.ready > 0) {
      std::printf(
          "    lumarith against the peer: first frame %.2fx, interactive against its "
          "settled picture %.2fx\n",
          ours.firstFrame / peer.firstFrame, ours.ready / peer.ready);
    }
  }
  std::printf("resident memory two seconds after the first frame shown:\n");
  for (std::size_t p = 0; p < programs.size(); ++p) {
    if (memory[p] < 0) {
      std::printf("    %-22s  not measured\n", programs[p].name.c_str());
      continue;
    }
    std::printf("    %-22s  %7.1f MB", programs[p].name.c_str(), memory[p] / 1024.0);
    if (p > 0) std::printf("   (%+.1f MB)", (memory[p] - memory[0]) / 1024.0);
    std::printf("\n");
  }
  std::printf(
      "lumarith on the first screen with nothing moving, over 10 s: %.2f %% of one core, "
      "%ld frames presented\n",
      idle.cpuShare, idle.presents);
  std::printf("a game in play with nothing moving, over 10 s after 5 s to settle:\n");
  for (int i = 0; i < 3; ++i)
    std::printf("    %-22s  %5.2f %% of one core, %ld frames presented\n", kResting[i],
                resting[i].cpuShare, resting[i].presents);
  return 0;
}
