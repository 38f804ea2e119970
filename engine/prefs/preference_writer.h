#pragma once
// The one thread that puts the preferences on disk, so that a frame never waits for a sync.
// The main thread hands it the newest text of the store and goes on; a text that is still
// waiting when a newer one comes is replaced by it (at most one waits), so a burst of changes
// costs one or two writes, each whole.
//
// Buffers are swapped, not copied: the caller gets back the capacity of an older text, so a
// steady stream of submissions allocates nothing.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class PreferenceWriter {
 public:
  // Runs on the writer thread; false, with the reason in `error`, when the write failed.
  using WriteFunction = std::function<bool(const std::string& contents, std::string& error)>;
  // Runs on the writer thread after each write, before waiters learn that it is done.
  using OutcomeFunction = std::function<void(bool ok, const std::string& error)>;

  PreferenceWriter(WriteFunction write, OutcomeFunction outcome);
  // Finishes what was handed over, then stops the thread.
  ~PreferenceWriter();
  PreferenceWriter(const PreferenceWriter&) = delete;
  PreferenceWriter& operator=(const PreferenceWriter&) = delete;

  // Takes `contents` to be written, leaving an empty buffer in its place.
  void Submit(std::string& contents);
  // Blocks until everything handed over is written or has failed; true when the last write
  // succeeded (or nothing was ever written).
  bool WaitUntilIdle();

 private:
  void Run();

  const WriteFunction write_;
  const OutcomeFunction outcome_;
  std::mutex mutex_;
  std::condition_variable wake_;  // for the writer: a text waits, or it should stop
  std::condition_variable idle_;  // for waiters: nothing waits and nothing is being written
  std::string waiting_;
  bool hasWaiting_ = false;
  bool writing_ = false;
  bool stopping_ = false;
  bool lastWriteOk_ = true;
  // Last, so that it starts once everything it uses exists.
  std::thread thread_;
};

}  // namespace engine
