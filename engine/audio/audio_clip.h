#pragma once
// A sound: its name, length and, for the backend, its decoded samples. Clips are shared assets;
// players hold them by shared pointer.

#include <memory>
#include <string>
#include <utility>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, float lengthSeconds)
      : name_(std::move(name)), length_(lengthSeconds < 0.0f ? 0.0f : lengthSeconds) {}

  static std::shared_ptr<const AudioClip> Create(std::string name, float lengthSeconds) {
    return std::make_shared<const AudioClip>(std::move(name), lengthSeconds);
  }

  const std::string& name() const { return name_; }
  float length() const { return length_; }

  // Whatever the sound backend decoded the sound into, for that backend alone to read; headless,
  // and for a stand-in clip, there is none.
  const std::shared_ptr<const void>& samples() const { return samples_; }
  void SetSamples(std::shared_ptr<const void> samples) { samples_ = std::move(samples); }

 private:
  std::string name_;
  float length_;
  std::shared_ptr<const void> samples_;
};

}  // namespace engine
