/*
 * Starts tasks in the current world's scheduler and keeps their handles, so that destroying the
 * host can stop them. Starting by name finds a routine, calls it to make a task and then takes the
 * same path. Routines live in the current runtime, while the cached waits are static and outlast
 * it.
 */
#include "game/common/task_host.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/world.h"

std::map<float, engine::WaitForSeconds>& TaskHost::waits() {
  static std::map<float, engine::WaitForSeconds> cache;
  return cache;
}

namespace {

// The routines registered in one run; they go with it, and with them what they hold.
struct RegisteredRoutines {
  std::map<std::string, TaskHost::Routine, std::less<>> byName;
};

}  // namespace

std::map<std::string, TaskHost::Routine, std::less<>>& TaskHost::routines() {
  return engine::Runtime::Current().Get<RegisteredRoutines>().byName;
}

void TaskHost::OnCreate() {
  Instance() = this;
}

void TaskHost::OnDestroy() {
  for (const engine::TaskHandle& task : running_) task.Stop();
  running_.clear();
  // Another host may have taken the slot since, and it must stay reachable.
  if (Instance() == this) Instance() = nullptr;
}

engine::TaskHandle TaskHost::StartCR(engine::Task routine) {
  TaskHost* host = Instance();
  if (!host) {
    engine::Log::Error("TaskHost: no task host in the scene; the task was not started");
    return {};
  }
  return host->Start(std::move(routine));
}

engine::TaskHandle TaskHost::Start(engine::Task routine) {
  // Drops the handles of finished tasks at each start, so the list does not grow with every task
  // ever started.
  std::erase_if(running_, [](const engine::TaskHandle& task) { return !task.IsRunning(); });
  // The null owner keeps the task running when the host's object is switched off.
  const engine::TaskHandle task =
      engine::World::Current().tasks().Start(std::move(routine), nullptr);
  if (task.IsRunning()) running_.push_back(task);
  return task;
}

engine::TaskHandle TaskHost::StartCR(std::string_view methodName) {
  return StartCR(methodName, std::any());
}

engine::TaskHandle TaskHost::StartCR(std::string_view methodName, std::any value) {
  const auto found = routines().find(methodName);
  if (found == routines().end()) {
    engine::Log::Warning("TaskHost: no routine named '" + std::string(methodName) + "'");
    return {};
  }
  return StartCR(found->second(value));
}

void TaskHost::RegisterRoutine(std::string methodName, Routine routine) {
  routines()[std::move(methodName)] = std::move(routine);
}

const engine::WaitForSeconds& TaskHost::GetWait(float duration) {
  auto& cache = waits();
  auto found = cache.find(duration);
  // Map entries do not move on insertion, so references handed out earlier stay valid.
  if (found == cache.end()) found = cache.emplace(duration, engine::WaitForSeconds(duration)).first;
  return found->second;
}
