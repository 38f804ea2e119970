/*
 * Logs only when the failing flag flips; testing and setting it under one mutex keeps two threads
 * that report together from both logging the same change.
 */
#include "engine/prefs/save_status.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

void SaveStatus::ReportFailure(std::string_view reason) {
  const std::lock_guard lock(mutex_);
  if (failing_.load(std::memory_order_relaxed)) return;
  failing_.store(true, std::memory_order_release);
  Log::Error("Progress cannot be saved: " + std::string(reason) +
             ". The game goes on and keeps trying at each change; this is said once");
}

void SaveStatus::ReportSuccess(std::string_view where) {
  const std::lock_guard lock(mutex_);
  if (!failing_.load(std::memory_order_relaxed)) return;
  failing_.store(false, std::memory_order_release);
  Log::Info("Progress is saved again, to " + std::string(where));
}

bool SaveStatus::TakeNotice() {
  const std::lock_guard lock(mutex_);
  // Asking while saves work does not use up the notice. Once taken it is never given back, even if
  // saving recovers and fails again.
  if (noticeTaken_ || !failing_.load(std::memory_order_relaxed)) return false;
  noticeTaken_ = true;
  return true;
}

}  // namespace engine
