#pragma once
// The scene's one shared task host: runs tasks for objects that cannot run them themselves
// (plain objects, windows about to hide, components about to be disabled). A task started
// here runs to its end whatever happens to its caller, and whatever happens to the host's own
// object short of its destruction: the tasks belong to the world, not to the component (which
// would stop them when switched off), and the host stops the ones still running when it goes.

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/instance_slot.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"

class TaskHost : public engine::Component {
 public:
  // Routines take their argument by value: the task keeps it in its own frame.
  using Routine = std::function<engine::Task(std::any value)>;

  static TaskHost*& Instance() { return engine::InstanceOf<TaskHost>(); }

  static engine::TaskHandle StartCR(engine::Task routine);
  // Starts a routine registered under `methodName`; unknown names are logged and ignored.
  static engine::TaskHandle StartCR(std::string_view methodName);
  static engine::TaskHandle StartCR(std::string_view methodName, std::any value);
  // For the current run only: a new runtime starts without the last one's routines.
  static void RegisterRoutine(std::string methodName, Routine routine);

  // One shared wait object per duration; the cache only grows.
  static const engine::WaitForSeconds& GetWait(float duration);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::TaskHandle Start(engine::Task routine);

  std::vector<engine::TaskHandle> running_;

  static std::map<float, engine::WaitForSeconds>& waits();
  static std::map<std::string, Routine, std::less<>>& routines();
};
