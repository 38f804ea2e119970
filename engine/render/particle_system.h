#pragma once
// A particle effect. After Play it emits `emissionCount` particles evenly over `duration`
// seconds (the last at the very end), each living `startLifetime` seconds, so a one-shot effect
// stays alive for duration + lifetime. A looping effect emits cycle after cycle until stopped.
//
// The simulation runs on the game clock in the component's tick and keeps every live particle,
// so the backend can draw them; headless it only keeps the state. The particles' colour comes
// from the ParticleSystemRenderer's material on the same object.
//
// Deactivating the object ends the effect and clears its particles.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace engine {

struct Particle {
  glm::vec3 position{0.0f};  // world space
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 0.0f;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
 public:
  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float startLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
  float startSpeed() const { return startSpeed_; }
  void SetStartSpeed(float speed) { startSpeed_ = speed; }
  float startSize() const { return startSize_; }
  void SetStartSize(float size) { startSize_ = size; }
  const glm::vec4& startColor() const { return startColor_; }
  void SetStartColor(const glm::vec4& color) { startColor_ = color; }
  // Particles per cycle of `duration`.
  int emissionCount() const { return emissionCount_; }
  void SetEmissionCount(int count) { emissionCount_ = count < 0 ? 0 : count; }
  // Storage for this many particles is made up front; emission beyond it is dropped.
  int maxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count);
  bool playOnEnable() const { return playOnEnable_; }
  void SetPlayOnEnable(bool play) { playOnEnable_ = play; }

  // Starts (or restarts) emitting from the beginning; with `withChildren`, the particle systems
  // on active objects below play too. Refused while the object is inactive.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);

  // Played and not stopped, until a one-shot effect has emitted everything and its last
  // particle has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Still emitting or with particles alive; with `withChildren`, also any particle system on an
  // active object below.
  bool IsAlive(bool withChildren = true) const;
  // Seconds into the current cycle.
  float time() const;
  std::size_t particleCount() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnTick() override;
  void OnDisable() override;

 private:
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void SimulateTo(double now);
  double EmissionTime(std::uint64_t index) const;  // seconds after Play
  glm::vec3 RandomDirection();

  float duration_ = 1.0f;
  bool loop_ = false;
  float startLifetime_ = 1.0f;
  float startSpeed_ = 1.0f;
  float startSize_ = 0.1f;
  glm::vec4 startColor_{1.0f};
  int emissionCount_ = 10;
  int maxParticles_ = 256;
  bool playOnEnable_ = false;

  bool playing_ = false;
  bool emitting_ = false;
  double playStart_ = 0.0;
  double simulatedTo_ = 0.0;
  double stopAfter_ = 0.0;  // seconds after Play beyond which nothing more is emitted
  std::uint64_t emitted_ = 0;
  std::uint32_t randomState_ = 0x9E3779B9u;
  std::vector<Particle> particles_;
};

// Draws the particles of the ParticleSystem on the same object with its material.
class ParticleSystemRenderer : public Renderer, public LiveRenderers<ParticleSystemRenderer> {
 public:
  static const std::vector<ParticleSystemRenderer*>& Live() { return All(); }

 protected:
  void OnEnable() override { JoinLive(this); }
  void OnDisable() override { LeaveLive(this); }
  void OnDestroy() override { LeaveLive(this); }
};

}  // namespace engine
