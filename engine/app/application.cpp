#include "engine/app/application.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime_reset.h"

extern char** environ;

namespace engine {
namespace {

// Lock-free, so Quit may run inside a signal handler.
std::atomic<bool> g_quitRequested{false};
Application::UrlOpener g_opener;

// Openers that no reaper thread could be started for; collected on the next open.
std::mutex g_unreapedMutex;
std::vector<pid_t> g_unreaped;

constexpr std::array<std::string_view, 3> kOpenableSchemes = {"http://", "https://", "market://"};
constexpr size_t kMaxLoggedUrl = 200;

char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(),
                    [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
}

// Spaces and control characters have no place in an address, and refusing them keeps an
// address from smuggling a second argument or a line break into the opener or the log.
bool IsOpenable(std::string_view url) {
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7F;
  });
  if (!clean) return false;
  return std::any_of(kOpenableSchemes.begin(), kOpenableSchemes.end(), [url](std::string_view s) {
    return url.size() > s.size() && StartsWithIgnoringCase(url, s);
  });
}

// The address as it may appear in the log: control characters escaped, and not endless.
std::string Printable(std::string_view url) {
  std::string text;
  for (const char c : url.substr(0, kMaxLoggedUrl)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) {
      text += c;
      continue;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    text += escaped;
  }
  if (url.size() > kMaxLoggedUrl) text += "...";
  return text;
}

void ReapUnreaped() {
  const std::lock_guard lock(g_unreapedMutex);
  std::erase_if(g_unreaped, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

// The opener may live long (some desktops run the browser in it), so a thread of its own waits
// for it rather than a zombie waiting for us.
void ReapWhenDone(pid_t pid) {
  try {
    std::thread([pid] {
      while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    const std::lock_guard lock(g_unreapedMutex);
    g_unreaped.push_back(pid);
  }
}

bool SpawnDesktopOpener(const std::string& url) {
  ReapUnreaped();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener gets no share of the terminal's input.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  // Whatever signals the game blocks or handles, the opener starts with the usual ones.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t noSignals;
  sigemptyset(&noSignals);
  posix_spawnattr_setsigmask(&attributes, &noSignals);
  sigset_t defaultSignals;
  sigemptyset(&defaultSignals);
  for (const int signal : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGHUP, SIGQUIT})
    sigaddset(&defaultSignals, signal);
  posix_spawnattr_setsigdefault(&attributes, &defaultSignals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Log::Warning("Could not start xdg-open for " + Printable(url) + ": " +
                 std::system_category().message(error));
    return false;
  }
  ReapWhenDone(pid);
  return true;
}

}  // namespace

// A signal handler may ask to quit, so the request is no runtime part (finding the current
// runtime is for the main thread); a new runtime forgets it, the opener and the listeners.
const bool Application::kResetRegistered = RuntimeReset::Register(&Application::ForgetRun);

void Application::ForgetRun() {
  g_quitRequested = false;
  g_opener = nullptr;
  LifecycleChanged.Clear();
}

std::string Application::Version() {
  return LUMARITH_VERSION;
}

void Application::Notify(LifecycleEvent event) {
  if (event == LifecycleEvent::WindowClosed) Quit();
  LifecycleChanged.Raise(event);
}

void Application::Quit() {
  g_quitRequested = true;
}

bool Application::QuitRequested() {
  return g_quitRequested;
}

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenable(url)) {
    Log::Warning("OpenURL refused \"" + Printable(url) +
                 "\": only http, https and market addresses without spaces are opened");
    return false;
  }
  const std::string address(url);
  return g_opener ? g_opener(address) : SpawnDesktopOpener(address);
}

void Application::SetUrlOpener(UrlOpener opener) {
  g_opener = std::move(opener);
}

}  // namespace engine
