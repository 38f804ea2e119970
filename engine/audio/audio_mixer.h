#pragma once
// The mixer players route their output through: a tree of groups under "Master", each with a
// volume in decibels, and named parameters exposed to the game (the settings' volume sliders)
// that drive those volumes.
//
// A mixer is made with Create and shared; a group handle keeps its mixer alive. Every change of
// a group volume is told to the installed AudioOutput, if any.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
 public:
  const std::string& name() const { return name_; }
  AudioMixer& audioMixer() const { return *mixer_; }
  // nullptr for Master. Valid while any handle to a group of this mixer is held.
  const AudioMixerGroup* parent() const { return parent_; }
  float volumeDecibels() const { return volumeDecibels_; }
  // The linear gain of this group and the groups above it: 1 at 0 dB everywhere. Decibels are
  // turned linear once, when a volume is set, so asking this in every frame costs a few products.
  float gain() const;

 private:
  friend class AudioMixer;
  std::string name_;
  AudioMixer* mixer_ = nullptr;
  const AudioMixerGroup* parent_ = nullptr;
  float volumeDecibels_ = 0.0f;
  float linearVolume_ = 1.0f;  // volumeDecibels_, as an amplitude factor
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  // Volumes are held between these: silence is -80 dB (a slider at 0 asks for -infinity).
  static constexpr float kMinDecibels = -80.0f;
  static constexpr float kMaxDecibels = 20.0f;

  static std::shared_ptr<AudioMixer> Create(std::string name);

  const std::string& name() const { return name_; }
  std::shared_ptr<AudioMixerGroup> master() const { return FindGroup("Master"); }
  // A new group under `parent` (nullptr: under Master).
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                            std::shared_ptr<AudioMixerGroup> parent = nullptr);
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;

  // Exposes `group`'s volume under `parameter`, starting at `decibels`. Refused (false) for a
  // group of another mixer or a name already exposed.
  bool ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group,
                    float decibels = 0.0f);
  // False for a parameter that is not exposed, or a value that is not a number. Values beyond
  // the mixer's range are held at its ends.
  bool SetFloat(std::string_view parameter, float decibels);
  bool GetFloat(std::string_view parameter, float& decibels) const;
  // Puts the parameter back to the value it was exposed with.
  bool ClearFloat(std::string_view parameter);

 private:
  struct Parameter {
    std::string name;
    AudioMixerGroup* group;  // owned by groups_; a handle here would keep the mixer alive forever
    float defaultDecibels;
  };
  explicit AudioMixer(std::string name) : name_(std::move(name)) {}
  const Parameter* FindParameter(std::string_view name) const;
  void SetGroupVolume(AudioMixerGroup& group, float decibels);

  std::string name_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::vector<Parameter> parameters_;
};

}  // namespace engine
