/*
 * Runs one thread that passes texts to a write function, so that a caller need not wait for the
 * disk. There is room for a single waiting text: a newer Submit replaces one the thread has not
 * taken yet. mutex_ guards that text and the flags, but is released during the write.
 */
#include "engine/prefs/preference_writer.h"

#include <utility>

namespace engine {

PreferenceWriter::PreferenceWriter(WriteFunction write, OutcomeFunction outcome)
    : write_(std::move(write)), outcome_(std::move(outcome)), thread_([this] { Run(); }) {}

PreferenceWriter::~PreferenceWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void PreferenceWriter::Submit(std::string& contents) {
  {
    const std::lock_guard lock(mutex_);
    waiting_.swap(contents);
    hasWaiting_ = true;
  }
  contents.clear();
  wake_.notify_one();
}

bool PreferenceWriter::WaitUntilIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !hasWaiting_ && !writing_; });
  return lastWriteOk_;
}

void PreferenceWriter::Run() {
  std::string contents;
  std::string error;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return hasWaiting_ || stopping_; });
    // A stop request still lets the last text through: what was handed over is written.
    if (!hasWaiting_) return;
    contents.swap(waiting_);
    hasWaiting_ = false;
    writing_ = true;
    lock.unlock();

    error.clear();
    const bool ok = write_(contents, error);
    // Called before writing_ is cleared, so WaitUntilIdle returns only after the outcome was
    // reported.
    outcome_(ok, error);

    lock.lock();
    writing_ = false;
    lastWriteOk_ = ok;
    idle_.notify_all();
  }
}

}  // namespace engine
