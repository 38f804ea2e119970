#pragma once
// Whether the player's progress can be kept. Every save attempt reports its outcome here, from
// whichever thread made it. The first failure is logged as an error and a recovery as
// information, so a disk that refuses every save puts one line in the log, not one per change;
// the interface learns of it by asking, once, whether to tell the player.

#include <atomic>
#include <mutex>
#include <string_view>

namespace engine {

class SaveStatus {
 public:
  void ReportFailure(std::string_view reason);
  void ReportSuccess(std::string_view where);

  bool CannotSave() const { return failing_.load(std::memory_order_acquire); }
  // True once per run: the first time it is asked while saving fails.
  bool TakeNotice();

 private:
  std::mutex mutex_;
  std::atomic<bool> failing_{false};
  bool noticeTaken_ = false;
};

}  // namespace engine
