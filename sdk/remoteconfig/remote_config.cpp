#include "sdk/remoteconfig/remote_config.h"

#include <atomic>
#include <memory>
#include <thread>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/user_data.h"
#include "engine/tasks/delay.h"
#include "sdk/remoteconfig/config_fetch.h"

namespace sdk {
namespace {

// Written by the worker, then published by `done`; the main thread reads it only after that.
struct PendingFetch {
  ConfigFetchOutcome outcome;
  std::atomic<bool> done{false};
};

struct State {
  RemoteConfigOptions options;
  AppConfig config;
  ConfigOrigin origin = ConfigOrigin::Default;
  bool loaded = false;
  std::shared_ptr<PendingFetch> pending;
  // Declared last so that it is stopped and joined first when the state goes away.
  std::jthread worker;

  void StopWorker() {
    if (!worker.joinable()) return;
    worker.request_stop();
    worker.join();
  }
};

}  // namespace

struct RemoteConfig::RunState {
  // The fetch is stopped and joined, then the listeners are dropped.
  ~RunState() {
    state.StopWorker();
    FetchCompleted.Clear();
  }
  State state;
};

RemoteConfig::RunState& RemoteConfig::Run() {
  return engine::Runtime::Current().Get<RunState>();
}

namespace {

void PollEachFrame() {
  engine::Delay::Frames(1, [] {
    if (!RemoteConfig::Poll() && RemoteConfig::IsFetching()) PollEachFrame();
  });
}

std::string RequestBody(const std::string& user, const std::string& app) {
  return "{\"userAttributes\":" + user + ",\"appAttributes\":" + app + "}";
}

ConfigResponse Apply(State& s, ConfigFetchOutcome outcome) {
  ConfigResponse response;
  response.status = outcome.status;
  response.error = std::move(outcome.error);
  if (outcome.status == ConfigStatus::Success) {
    s.config = std::move(*outcome.answer);
    s.origin = ConfigOrigin::Remote;
    s.loaded = true;
  } else if (!s.loaded && outcome.cached) {
    s.config = std::move(*outcome.cached);
    s.origin = ConfigOrigin::Cached;
    s.loaded = true;
  }
  response.origin = s.origin;
  return response;
}

}  // namespace

void RemoteConfig::Configure(RemoteConfigOptions options) {
  Run().state.options = std::move(options);
}

void RemoteConfig::DropUnwritableAttributes(const char* reason) {
  engine::Log::Error(std::string("Remote configuration: the fetch is dropped, for an attribute "
                                 "record cannot be written as JSON: ") +
                     reason);
}

void RemoteConfig::FetchConfigsJson(std::string userAttributesJson, std::string appAttributesJson) {
  State& s = Run().state;
  if (IsFetching()) {
    engine::Log::Warning("Remote configuration: a fetch is already running; this one is dropped");
    return;
  }

  ConfigFetchRequest request;
  request.source = ConfigSource::Parse(s.options.source);
  request.body = RequestBody(userAttributesJson, appAttributesJson);
  request.cacheFile = engine::UserData::Folder() / kCacheFileName;
  request.limits = {s.options.connectTimeout, s.options.requestTimeout, s.options.maxResponseBytes};
  request.checkAnswer = s.options.checkAnswer;
  if (request.source.kind == ConfigSource::Kind::Http) HttpPost::Prepare();

  auto pending = std::make_shared<PendingFetch>();
  s.pending = pending;
  if (request.source.kind == ConfigSource::Kind::None) {
    // Nothing to ask: finished now, delivered by the next frame's poll, never by a race.
    pending->outcome = RunConfigFetch(request, {});
    pending->done.store(true, std::memory_order_release);
  } else {
    s.worker = std::jthread([pending, request = std::move(request)](std::stop_token stop) {
      pending->outcome = RunConfigFetch(request, std::move(stop));
      pending->done.store(true, std::memory_order_release);
    });
  }
  PollEachFrame();
}

bool RemoteConfig::IsFetching() {
  return Run().state.pending != nullptr;
}

void RemoteConfig::WaitForFetch() {
  State& s = Run().state;
  if (s.worker.joinable()) s.worker.join();
}

bool RemoteConfig::Poll() {
  State& s = Run().state;
  if (!s.pending || !s.pending->done.load(std::memory_order_acquire)) return false;
  if (s.worker.joinable()) s.worker.join();
  ConfigFetchOutcome outcome = std::move(s.pending->outcome);
  s.pending.reset();
  for (const ConfigLogLine& line : outcome.messages) engine::Log::Write(line.level, line.message);
  const ConfigResponse response = Apply(s, std::move(outcome));
  engine::Log::Info(std::string("Remote configuration: fetch completed, origin ") +
                    ToString(response.origin) + ", status " + ToString(response.status));
  FetchCompleted.Raise(response);
  return true;
}

const AppConfig& RemoteConfig::appConfig() {
  return Run().state.config;
}

ConfigOrigin RemoteConfig::origin() {
  return Run().state.origin;
}

}  // namespace sdk
