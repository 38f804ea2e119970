/*
 * Holds the one installed output in a plain global pointer, without owning it.
 */
#include "engine/audio/audio_output.h"

namespace engine {
namespace {
AudioOutput* g_output = nullptr;
}  // namespace

AudioOutput* AudioOutput::Installed() {
  return g_output;
}

void AudioOutput::Install(AudioOutput* output) {
  g_output = output;
}

}  // namespace engine
