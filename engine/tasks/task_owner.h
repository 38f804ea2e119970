#pragma once
// What the scheduler knows of a task's owner: how many of its tasks are running, so that
// stopping an owner with none costs nothing and stopping one with some ends its search early.
// Components are task owners; the scheduler needs nothing else of them.

namespace engine {

class TaskOwner {
 public:
  TaskOwner(const TaskOwner&) = delete;
  TaskOwner& operator=(const TaskOwner&) = delete;
  int runningTaskCount() const { return runningTasks_; }

 protected:
  TaskOwner() = default;
  ~TaskOwner() = default;

 private:
  friend class TaskScheduler;
  int runningTasks_ = 0;
};

}  // namespace engine
