/*
 * Keeps a mixer's groups as a tree and turns their decibel settings into linear gain. Create puts
 * Master first in groups_, and groups without a usable parent hang from it. Parameters only name a
 * group: a volume is set through ExposeVolume, SetFloat or ClearFloat, which all end in
 * SetGroupVolume, where both forms of the volume are stored and the installed output is told.
 * Groups point to their mixer and parent with raw pointers, so the handles given out share the
 * mixer's ownership instead of the group's own.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_output.h"

namespace engine {

// Amplitude factors multiply where decibels would add: a group at 0 dB under one at -20 dB, under
// Master at -20 dB, gives 1 × 0.1 × 0.1 = 0.01.
float AudioMixerGroup::gain() const {
  float gain = 1.0f;
  for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= g->linearVolume_;
  return gain;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  // The constructor is private, so make_shared cannot reach it. The shared_ptr must exist before
  // AddGroup or FindGroup call shared_from_this.
  std::shared_ptr<AudioMixer> mixer(new AudioMixer(std::move(name)));
  auto master = std::make_shared<AudioMixerGroup>();
  master->name_ = "Master";
  master->mixer_ = mixer.get();
  mixer->groups_.push_back(std::move(master));
  return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      std::shared_ptr<AudioMixerGroup> parent) {
  // A null parent or one from another mixer quietly becomes Master, so parent chains stay within
  // one mixer.
  if (!parent || parent->mixer_ != this) parent = groups_.front();
  auto group = std::make_shared<AudioMixerGroup>();
  group->name_ = std::move(name);
  group->mixer_ = this;
  group->parent_ = parent.get();
  groups_.push_back(group);
  // The handle shares ownership with the mixer, so a group never outlives it.
  return std::shared_ptr<AudioMixerGroup>(shared_from_this(), group.get());
}

// Names are not checked for duplicates when groups are added; the earliest added group with the
// name wins.
std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& group : groups_)
    if (group->name_ == name)
      return std::shared_ptr<AudioMixerGroup>(
          std::const_pointer_cast<AudioMixer>(shared_from_this()), group.get());
  return nullptr;
}

bool AudioMixer::ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group,
                              float decibels) {
  if (!group || group->mixer_ != this || FindParameter(parameter)) return false;
  const float value = std::clamp(decibels, kMinDecibels, kMaxDecibels);
  // The default is stored after clamping, so ClearFloat restores a value within range.
  parameters_.push_back({std::move(parameter), group.get(), value});
  SetGroupVolume(*group, value);
  return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
  const Parameter* p = FindParameter(parameter);
  // NaN has to be refused before the clamp, which would let it through; -infinity passes here and
  // is held at -80 dB.
  if (!p || std::isnan(decibels)) return false;
  SetGroupVolume(*p->group, std::clamp(decibels, kMinDecibels, kMaxDecibels));
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
  const Parameter* p = FindParameter(parameter);
  if (!p) return false;
  // Read from the group, so two parameters exposing the same group answer alike. On failure
  // `decibels` is left untouched.
  decibels = p->group->volumeDecibels_;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
  const Parameter* p = FindParameter(parameter);
  if (!p) return false;
  SetGroupVolume(*p->group, p->defaultDecibels);
  return true;
}

// Setting the value a group already has tells the output nothing. Otherwise both fields are
// updated before the call, because the output may ask for gain() during it.
void AudioMixer::SetGroupVolume(AudioMixerGroup& group, float decibels) {
  if (decibels == group.volumeDecibels_) return;
  group.volumeDecibels_ = decibels;
  group.linearVolume_ = std::pow(10.0f, decibels / 20.0f);
  if (AudioOutput* output = AudioOutput::Installed()) output->GroupVolumesChanged(*this);
}

// The match is exact, including case. The pointer goes into parameters_, so it must not be kept
// across another ExposeVolume.
const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
  for (const Parameter& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace engine
