/*
 * Runs one reusable particle burst. Play switches the object on, starts the particles and a task
 * that polls them, and the task switches the object off once none is alive, which marks the effect
 * as free. RegisterDefaultTemplate supplies a version of the effect built entirely in code.
 */
#include "game/screens/play/disintegrate_particle.h"

#include <memory>

#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/common/task_host.h"

namespace {

// A quick puff: everything is emitted in a fifth of a second and gone within a second.
constexpr float kBurstDuration = 0.2f;
constexpr float kParticleLifetime = 0.8f;
// Over its 0.8 s of life a particle covers about 1.6 units at this speed.
constexpr float kParticleSpeed = 2.0f;
constexpr float kParticleSize = 0.12f;
// Used both as the emission count and as the particle limit, so the limit does not cut the burst
// short.
constexpr int kParticleCount = 48;

}  // namespace

engine::ParticleSystem* DisintegrateParticle::ParticleSystem() {
  if (!_particleSystem) _particleSystem = sceneObject().GetComponent<engine::ParticleSystem>();
  return _particleSystem;
}

void DisintegrateParticle::OnCreate() {
  // The polling task awaits through this pointer, so it must be set before the first Play.
  wait = &TaskHost::GetWait(kAliveCheckInterval);
}

void DisintegrateParticle::Play() {
  sceneObject().SetActive(true);
  engine::ParticleSystem* system = ParticleSystem();
  // Without a particle system no task would be started to end the burst, so the object is switched
  // off again at once.
  if (!system) {
    sceneObject().SetActive(false);
    return;
  }
  system->Play(true);
  // A replay drops the earlier polling task, leaving a single one in charge of switching the
  // object off.
  StopAllTasks();
  StartTask(DeactivateWhenDead());
}

engine::Task DisintegrateParticle::DeactivateWhenDead() {
  while (true) {
    if (!ParticleSystem()->IsAlive(true)) {
      sceneObject().SetActive(false);
      co_return;
    }
    co_await *wait;
  }
}

void DisintegrateParticle::RegisterDefaultTemplate() {
  // The function runs for each instantiation, so each effect gets a material of its own and its
  // picture is not shared with other bursts.
  engine::Resources::RegisterTemplate(kTemplateName, [](engine::SceneObject* parent) {
    engine::SceneObject* effect = engine::SceneObject::Create(kTemplateName, parent);
    auto* system = effect->AddComponent<engine::ParticleSystem>();
    system->SetDuration(kBurstDuration);
    system->SetStartLifetime(kParticleLifetime);
    system->SetStartSpeed(kParticleSpeed);
    system->SetStartSize(kParticleSize);
    system->SetEmissionCount(kParticleCount);
    system->SetMaxParticles(kParticleCount);
    auto* renderer = effect->AddComponent<engine::ParticleSystemRenderer>();
    // No texture yet: the manager gives each effect a tile-sized one of its own on first use.
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(kTemplateName));
    effect->AddComponent<DisintegrateParticle>();
    return effect;
  });
}
