/*
 * Checks how long an effect stays alive, how many particles it emits, and what stopping, clearing,
 * deactivating and child systems do to it. Each test builds a HeadlessWorld first, makes its
 * effects through MakeEffect, then advances game time by whole frames and asks the effect for its
 * state. The expectations follow from duration, lifetime and count alone.
 */
#include <gtest/gtest.h>

#include "engine/backend/headless/headless_world.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr float kFrame = HeadlessWorld::kDefaultFrameTime;

// Sets just the three values that timing depends on. Looping and play-on-enable keep their
// defaults of false, so an effect stays idle until a test calls Play.
ParticleSystem* MakeEffect(const char* name, float duration, float lifetime, int count,
                           SceneObject* parent = nullptr) {
  SceneObject* o = SceneObject::Create(name, parent);
  auto* system = o->AddComponent<ParticleSystem>();
  system->SetDuration(duration);
  system->SetStartLifetime(lifetime);
  system->SetEmissionCount(count);
  return system;
}

// Whole frames that fit in `seconds`, less a margin of one frame either way.
int FramesBefore(float seconds) {
  // The cast rounds down and one more frame comes off, so stepping this many frames ends at least
  // one frame before `seconds`. With 10.5 frames' worth of time it gives 9.
  return static_cast<int>(seconds / kFrame) - 1;
}

struct TimingCase {
  float duration;
  float lifetime;
  int count;
};

class ParticleTimingTest : public testing::TestWithParam<TimingCase> {};

// Three frames after the last live check, the total is the rounded-down frame count plus two,
// which is past duration plus lifetime whatever the rounding did.
TEST_P(ParticleTimingTest, AliveUntilDurationAndLifetimeHavePassed) {
  const TimingCase c = GetParam();
  HeadlessWorld world(kFrame);
  ParticleSystem* effect = MakeEffect("effect", c.duration, c.lifetime, c.count);
  world.Steps(3);  // a little game time first: timing runs from Play, not from the start
  effect->Play();
  EXPECT_TRUE(effect->IsAlive());
  EXPECT_TRUE(effect->isPlaying());
  const int aliveFrames = FramesBefore(c.duration + c.lifetime);
  world.Steps(aliveFrames);
  EXPECT_TRUE(effect->IsAlive());
  EXPECT_GT(effect->particleCount(), 0u);
  world.Steps(3);
  EXPECT_FALSE(effect->IsAlive());
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_EQ(effect->particleCount(), 0u);
}

// The cases include a lifetime longer than the duration, a single particle, and a zero duration
// where no time is left to spread the emission over.
INSTANTIATE_TEST_SUITE_P(Particles, ParticleTimingTest,
                         testing::Values(TimingCase{1.0f, 0.5f, 10}, TimingCase{0.1f, 1.0f, 30},
                                         TimingCase{2.0f, 0.25f, 1}, TimingCase{0.0f, 0.5f, 20}));

TEST(ParticleSystemTest, EmitsTheCountOverTheDurationAndNoMore) {
  HeadlessWorld world(0.1f);
  // Ten particles over one second come 0.1 s apart, one per step. The ten-second lifetime outlasts
  // the 1.5 s simulated, so no death can hide a wrong count.
  ParticleSystem* effect = MakeEffect("effect", 1.0f, 10.0f, 10);
  effect->Play();
  world.Steps(5);
  EXPECT_EQ(effect->particleCount(), 5u);
  world.Steps(10);
  EXPECT_EQ(effect->particleCount(), 10u);
  EXPECT_FALSE(effect->isEmitting());
  for (const Particle& p : effect->particles()) EXPECT_LT(p.age, p.lifetime);
}

TEST(ParticleSystemTest, LoopingLivesUntilStoppedThenTheLastParticlesDie) {
  HeadlessWorld world(kFrame);
  ParticleSystem* effect = MakeEffect("effect", 0.5f, 0.25f, 5);
  effect->SetLoop(true);
  effect->Play();
  // Three seconds span six cycles of 0.5 s, far beyond the 0.75 s a one-shot effect would last.
  world.RunFor(3.0f);
  EXPECT_TRUE(effect->IsAlive());
  effect->Stop();
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_TRUE(effect->IsAlive());  // what was emitted lives out its lifetime
  world.RunFor(0.3f);
  EXPECT_FALSE(effect->IsAlive());
}

TEST(ParticleSystemTest, StopAndClearOrDeactivationEndsAtOnce) {
  HeadlessWorld world(kFrame);
  ParticleSystem* effect = MakeEffect("effect", 1.0f, 1.0f, 60);
  effect->Play();
  world.RunFor(0.5f);
  effect->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(effect->IsAlive());
  effect->Play();
  world.RunFor(0.5f);
  effect->sceneObject().SetActive(false);
  EXPECT_FALSE(effect->IsAlive());
  effect->sceneObject().SetActive(true);
  // Activating again does not restart the effect, because play-on-enable was left off.
  EXPECT_FALSE(effect->IsAlive());
}

TEST(ParticleSystemTest, ChildrenPlayAlongAndKeepTheEffectAlive) {
  HeadlessWorld world(kFrame);
  ParticleSystem* root = MakeEffect("root", 0.1f, 0.1f, 5);
  ParticleSystem* sparks = MakeEffect("sparks", 1.0f, 1.0f, 5, &root->sceneObject());
  root->Play();
  EXPECT_TRUE(sparks->isPlaying());
  // By 0.5 s the root is over, since 0.1 + 0.1 = 0.2 s, while the child runs until 2 s. Only the
  // child can still keep the root's IsAlive true.
  world.RunFor(0.5f);
  EXPECT_FALSE(root->IsAlive(false));
  EXPECT_TRUE(root->IsAlive());
  sparks->sceneObject().SetActive(false);
  EXPECT_FALSE(root->IsAlive());
}

}  // namespace
}  // namespace engine
