/*
 * Runs particle effects by bringing them up to the game clock's time. OnTick calls SimulateTo,
 * which ages and moves the live particles, removes the expired ones and then emits those that have
 * come due. Due times follow from playStart_ and the running count emitted_, so the schedule does
 * not depend on the tick rate. PlaySelf and StopSelf act on one system; Play and Stop extend them
 * to the systems on active objects below.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/time/game_time.h"

namespace engine {
namespace {

template <class Fn>
void ForEachActiveSystemBelow(const SceneObject& object, Fn&& fn) {
  for (const SceneObject* child : object.children()) {
    // An inactive child hides its whole subtree. The starting object is not visited either, so
    // callers handle it themselves.
    if (!child->activeSelf()) continue;
    if (ParticleSystem* system = child->GetComponent<ParticleSystem>()) fn(*system);
    ForEachActiveSystemBelow(*child, fn);
  }
}

}  // namespace

void ParticleSystem::SetMaxParticles(int count) {
  // Lowering the limit removes no live particles; new ones are held back until enough of the old
  // have expired.
  maxParticles_ = std::max(count, 0);
  particles_.reserve(static_cast<std::size_t>(maxParticles_));
}

void ParticleSystem::OnCreate() {
  particles_.reserve(static_cast<std::size_t>(maxParticles_));
}

void ParticleSystem::OnEnable() {
  simulatedTo_ = Time::timeAsDouble();
  if (playOnEnable_) PlaySelf();
}

void ParticleSystem::OnDisable() {
  StopSelf(ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::OnTick() {
  SimulateTo(Time::timeAsDouble());
}

void ParticleSystem::Play(bool withChildren) {
  if (!isActiveAndEnabled()) {
    Log::Warning("The particle system on '" + sceneObject().name() +
                 "' cannot play while it is inactive");
    return;
  }
  PlaySelf();
  if (withChildren)
    ForEachActiveSystemBelow(sceneObject(), [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  StopSelf(behavior);
  if (withChildren)
    ForEachActiveSystemBelow(sceneObject(),
                             [behavior](ParticleSystem& s) { s.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
  particles_.clear();
  if (withChildren)
    ForEachActiveSystemBelow(sceneObject(), [](ParticleSystem& s) { s.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (emitting_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  bool alive = false;
  ForEachActiveSystemBelow(sceneObject(), [&alive](const ParticleSystem& s) {
    alive = alive || s.emitting_ || !s.particles_.empty();
  });
  return alive;
}

float ParticleSystem::time() const {
  if (!playing_) return 0.0f;
  const double elapsed = simulatedTo_ - playStart_;
  if (duration_ <= 0.0f) return 0.0f;
  // Three seconds into a two-second effect, a one-shot reads 2 and a looping one 1.
  if (!loop_) return static_cast<float>(std::min(elapsed, static_cast<double>(duration_)));
  return static_cast<float>(std::fmod(elapsed, static_cast<double>(duration_)));
}

void ParticleSystem::PlaySelf() {
  // Play has checked its own system, but the walk over children also reaches disabled systems on
  // active objects, which are passed over without a warning.
  if (!isActiveAndEnabled()) return;
  particles_.clear();
  playing_ = true;
  emitting_ = emissionCount_ > 0;
  playStart_ = Time::timeAsDouble();
  simulatedTo_ = playStart_;
  stopAfter_ = std::numeric_limits<double>::infinity();
  emitted_ = 0;
  SimulateTo(playStart_);  // what is due at once (a zero-length effect) appears at once
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  playing_ = false;
  emitting_ = false;
  stopAfter_ = simulatedTo_ - playStart_;
  // With other behaviours the live particles stay and OnTick ages them out, so IsAlive can remain
  // true after playing_ has gone false.
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

double ParticleSystem::EmissionTime(std::uint64_t index) const {
  if (duration_ <= 0.0f) return 0.0;
  // Particle i of a cycle leaves at (i + 1) / count of it, so the last leaves as the cycle ends
  // and a looping effect never emits two at once at a cycle boundary.
  const double step = static_cast<double>(duration_) / emissionCount_;
  // Two seconds and four particles give 0.5, 1, 1.5 and 2. In a loop the index keeps growing, so
  // the next one is due at 2.5.
  return static_cast<double>(index + 1) * step;
}

void ParticleSystem::SimulateTo(double now) {
  const double dt = now - simulatedTo_;
  // Zero must pass: PlaySelf calls with the start time itself.
  if (dt < 0.0) return;
  simulatedTo_ = now;
  const double elapsed = now - playStart_;

  // Old particles move before new ones are added, because a new one is created with its age
  // already counted and would otherwise be advanced twice. Removing the expired first also frees
  // places under maxParticles_.
  for (Particle& p : particles_) {
    p.age += static_cast<float>(dt);
    p.position += p.velocity * static_cast<float>(dt);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    const std::uint64_t oneShotTotal = static_cast<std::uint64_t>(emissionCount_);
    const glm::vec3 origin = transform().position();
    while ((loop_ || emitted_ < oneShotTotal) && EmissionTime(emitted_) <= elapsed &&
           EmissionTime(emitted_) <= stopAfter_) {
      // A long step can cover several due times. With particles due at 0.1 and 0.2, a step to 0.25
      // creates them aged 0.15 and 0.05, each moved along its path by that much.
      const float age = static_cast<float>(elapsed - EmissionTime(emitted_));
      // Counted before the checks below, so a particle that has outlived its time or exceeds the
      // limit is skipped for good and not emitted late.
      ++emitted_;
      if (age >= startLifetime_ || particles_.size() >= static_cast<std::size_t>(maxParticles_))
        continue;
      const glm::vec3 velocity = RandomDirection() * startSpeed_;
      particles_.push_back({origin + velocity * age, velocity, age, startLifetime_});
      if (duration_ <= 0.0f && emitted_ >= oneShotTotal) break;
    }
    if (!loop_ && emitted_ >= oneShotTotal) emitting_ = false;
  }
  // A one-shot effect counts as playing until its last particle has expired, not just until
  // emission ends.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

glm::vec3 ParticleSystem::RandomDirection() {
  // A private generator: effects must not draw from the game's seeded random source, or a replay
  // of the same taps would deal different cubes.
  auto next = [this] {
    // Xorshift turns zero into zero, so randomState_ has to start from another value or all
    // directions would be the same.
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    return static_cast<float>(randomState_) / 4294967296.0f;
  };
  // An even height and an even angle spread directions evenly over the sphere, where two even
  // angles would crowd the poles. Height 0.6 gives radius 0.8, so the length is 1.
  const float z = next() * 2.0f - 1.0f;
  const float angle = next() * 6.2831853f;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace engine
