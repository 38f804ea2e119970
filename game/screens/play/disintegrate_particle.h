#pragma once
// One burst of particles left where a matched cube was. It switches itself off once its
// particles have died, which hands it back to the effect pool.

#include "engine/scene/component.h"
#include "engine/tasks/task.h"

namespace engine {
class ParticleSystem;
}

class DisintegrateParticle : public engine::Component {
 public:
  static constexpr const char* kTemplateName = "DisintegrateParticle";
  // How often a playing effect looks whether its particles are gone.
  static constexpr float kAliveCheckInterval = 0.25f;

  // The particle system on the same object, looked up on first use.
  engine::ParticleSystem* ParticleSystem();

  void Play();

  // Registers the stock effect template under kTemplateName: a short burst drawn with a
  // material of its own, so every effect can carry its own cube picture.
  static void RegisterDefaultTemplate();

 protected:
  void OnCreate() override;

 private:
  engine::Task DeactivateWhenDead();

  engine::ParticleSystem* _particleSystem = nullptr;
  const engine::WaitForSeconds* wait = nullptr;
};
