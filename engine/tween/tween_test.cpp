/*
 * Runs tweens and sequences in a headless world, frame by frame, and checks the values they write,
 * the state their handles report and how often they call back. The fixture gives a test its own
 * world with one target object under a parent, carrying a graphic and a canvas group to fade. A
 * typical test starts a tween, lets the world run for some frames or seconds, then reads the
 * target back. A frame lasts 1/60 s and the durations fall on whole frames: 0.5 s is 30 frames,
 * 0.35 s is 21. Values in mid-flight are compared with a tolerance, while final values are usually
 * compared exactly.
 */
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_world.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/task.h"
#include "engine/time/game_time.h"
#include "engine/tween/ease.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

// An empty component: it gives tests something to start a task on, or to link a tween to.
struct Host : Component {};

// Members are public: the table of cases reaches them through a fixture reference.
struct TweenTest : testing::Test {
  // Declared first because members initialise in declaration order: the objects below are created
  // in a world that already exists, and the world is the last of these members to be destroyed.
  HeadlessWorld world;  // 60 frames per second
  SceneObject* parent = SceneObject::Create("parent");
  SceneObject* object = SceneObject::Create("target", parent);
  Transform& transform = object->transform();
  Graphic* graphic = object->AddComponent<Graphic>();
  CanvasGroup* group = object->AddComponent<CanvasGroup>();
  int completions = 0;
};

// ---- eases ------------------------------------------------------------------------------

TEST(EaseTest, EndsAreExactAndKnownValuesHold) {
  // The half-way values follow from the curves. OutQuad gives 1 - 0.5 * 0.5 = 0.75, and OutBack
  // and InBack mirror each other, so their two values add up to 1.
  struct Case {
    Ease ease;
    float half;  // value at progress 0.5
  };
  const Case cases[] = {
      {Ease::Linear, 0.5f},        {Ease::OutQuad, 0.75f},      {Ease::OutBounce, 0.765625f},
      {Ease::OutBack, 1.0876975f}, {Ease::InBack, -0.0876975f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    // The ends are compared without a tolerance, since a curve that returned 0.9999999 at progress
    // 1 would leave a tween just short of its target.
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-6f);
  }
  // The back curves leave [0, 1] on their own side only.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
}

// ---- each kind of tween -----------------------------------------------------------------

TEST_F(TweenTest, EveryKindLandsExactlyOnItsTargetAndCompletesOnce) {
  struct Case {
    std::string name;
    std::function<Tween(TweenTest&)> start;
    std::function<glm::vec4(TweenTest&)> read;
    glm::vec4 expected;
  };
  // The parent's offset makes world and local positions differ. With the parent at x = 10,
  // reaching world x = 4 takes a local x of -6, so a tween that mixed up the two spaces would fail
  // the first case.
  parent->transform().SetLocalPosition({10, 0, 0});
  transform.SetLocalPosition({1, 2, 3});
  // The cases share one object and run in this order, each starting from what the earlier ones
  // left. The expected values rely on that: x = -1 and z = 7 come from the local position case,
  // the relative case ends at 0.25 + 7 = 7.25, and the alpha case keeps the green set by the
  // colour case. Moving or inserting a case can change the results of later ones.
  const std::vector<Case> cases = {
      {"world position",
       [](TweenTest& f) {
         return Tweens::Move(f.transform, {4, 5, 6}, 0.5f);
       },
       [](TweenTest& f) { return glm::vec4(f.transform.position(), 0); },
       {4, 5, 6, 0}},
      {"local position",
       [](TweenTest& f) {
         return Tweens::MoveLocal(f.transform, {-1, 0.5f, 7}, 0.5f);
       },
       [](TweenTest& f) { return glm::vec4(f.transform.localPosition(), 0); },
       {-1, 0.5f, 7, 0}},
      {"local y keeps x and z",
       [](TweenTest& f) { return Tweens::MoveLocalY(f.transform, 0.25f, 0.5f); },
       [](TweenTest& f) { return glm::vec4(f.transform.localPosition(), 0); },
       {-1, 0.25f, 7, 0}},
      {"relative local y",
       [](TweenTest& f) { return Tweens::MoveLocalY(f.transform, 7, 0.5f).SetRelative(); },
       [](TweenTest& f) { return glm::vec4(f.transform.localPosition(), 0); },
       {-1, 7.25f, 7, 0}},
      {"uniform scale",
       [](TweenTest& f) { return Tweens::Scale(f.transform, 1.25f, 0.5f); },
       [](TweenTest& f) { return glm::vec4(f.transform.localScale(), 0); },
       {1.25f, 1.25f, 1.25f, 0}},
      {"vector scale",
       [](TweenTest& f) {
         return Tweens::Scale(f.transform, {2, 3, 4}, 0.5f);
       },
       [](TweenTest& f) { return glm::vec4(f.transform.localScale(), 0); },
       {2, 3, 4, 0}},
      {"graphic colour",
       [](TweenTest& f) {
         return Tweens::Color(*f.graphic, {0, 1, 0, 0}, 0.5f);
       },
       [](TweenTest& f) { return f.graphic->color(); },
       {0, 1, 0, 0}},
      {"graphic alpha",
       [](TweenTest& f) { return Tweens::Fade(*f.graphic, 0.5f, 0.5f); },
       [](TweenTest& f) { return f.graphic->color(); },
       {0, 1, 0, 0.5f}},
      {"group alpha", [](TweenTest& f) { return Tweens::Fade(*f.group, 0.0f, 0.5f); },
       [](TweenTest& f) { return glm::vec4(f.group->alpha()); }, glm::vec4(0.0f)},
      {"float through getter and setter",
       [](TweenTest& f) {
         return Tweens::To([&f] { return f.group->alpha(); },
                           [&f](float v) { f.group->SetAlpha(v); }, 0.8f, 0.5f);
       },
       [](TweenTest& f) { return glm::vec4(f.group->alpha()); }, glm::vec4(0.8f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    completions = 0;
    const Tween tween = c.start(*this).OnComplete([this] { ++completions; });
    // One frame short of the end. The default OutQuad is then at 1 - (1/30)^2, about 0.9989, so
    // the value must still differ from the target; a case whose start equals its target would fail
    // here.
    world.Steps(29);
    EXPECT_TRUE(tween.IsPlaying());
    EXPECT_NE(c.read(*this), c.expected);
    world.Step();  // 30 frames = 0.5 s
    EXPECT_EQ(c.read(*this), c.expected);
    EXPECT_EQ(completions, 1);
    // Auto-kill is on by default, so completing frees the tween and its handle goes inactive.
    EXPECT_FALSE(tween.IsActive());
    // The extra frames would reveal a second call of the completion callback.
    world.Steps(5);
    EXPECT_EQ(completions, 1);
  }
  EXPECT_EQ(Tweens::ActiveTweenCount(), 0);
}

// The turn from 350° to 10° is 20° the short way and 340° the long way. The two midpoints face
// opposite directions, so forward.z tells them apart: 1 for the short way, -1 for the long one.
TEST_F(TweenTest, RotationEndsOnItsTargetTurningTheShortWay) {
  transform.SetLocalEulerAngles({0, 350, 0});
  const Tween tween = Tweens::RotateLocal(transform, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
  world.RunFor(0.5f);
  // Half way from 350° to 10° is 0° (facing +z), not 180°.
  const glm::vec3 forward = transform.localRotation() * glm::vec3(0, 0, 1);
  EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
  world.RunFor(0.5f);
  EXPECT_FALSE(tween.IsActive());
  const glm::quat expected = Transform::FromEuler({0, 10, 0});
  // A quaternion and its negation are the same rotation, hence the absolute value: a dot product
  // of -1 is as good a match as 1.
  EXPECT_NEAR(std::abs(glm::dot(transform.localRotation(), expected)), 1.0f, 1e-6f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Tweens::MoveLocalY(transform, 1.0f, 1.0f);
  world.RunFor(0.5f);
  EXPECT_NEAR(transform.localPosition().y, Evaluate(Ease::OutQuad, 0.5f), 1e-4f);
}

// Checks that the start value is read when the delay ends rather than when the tween is made, and
// that the loop type decides where the tween finishes.
TEST_F(TweenTest, DelayAndFiniteLoops) {
  struct Case {
    int loops;
    LoopType type;
    float endY;
  };
  const Case cases[] = {
      {2, LoopType::Restart, 1.0f}, {2, LoopType::Yoyo, -1.0f}, {3, LoopType::Yoyo, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loops);
    transform.SetLocalPosition({0, 0, 0});
    completions = 0;
    // The delay takes 15 frames. The first run below covers 12 of them, so y must still be 0 and
    // can be changed to -1 before the tween reads it.
    const Tween tween = Tweens::MoveLocalY(transform, 1.0f, 0.5f)
                            .SetEase(Ease::Linear)
                            .SetDelay(0.25f)
                            .SetLoops(c.loops, c.type)
                            .OnComplete([this] { ++completions; });
    world.RunFor(0.2f);
    EXPECT_EQ(transform.localPosition().y, 0.0f);
    transform.SetLocalPosition({0, -1, 0});  // read as the start value once the delay is over
    world.RunFor(0.05f);
    // 0.75 s is one whole loop of 0.5 s plus half of the next. Going from -1 to 1, the middle is 0
    // for a restarted loop and for one running backwards alike.
    world.RunFor(0.75f);  // half way through the second loop, whichever way it runs
    EXPECT_NEAR(transform.localPosition().y, 0.0f, 1e-4f);
    // Runs what is left after the 0.75 s: 0.25 s for two loops, 0.75 s for three. An even number
    // of Yoyo loops finishes back at the start value -1, an odd number at the target 1.
    world.RunFor(0.5f * static_cast<float>(c.loops) - 0.75f);
    EXPECT_EQ(transform.localPosition().y, c.endY);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
  }
}

// The 2 s spent paused must not count towards the duration: 0.25 s before the pause and 0.75 s
// after it make up the full second.
TEST_F(TweenTest, PauseHoldsTheTweenAndPlayGoesOn) {
  const Tween tween = Tweens::MoveLocalY(transform, 1.0f, 1.0f).SetEase(Ease::Linear);
  world.RunFor(0.25f);
  tween.Pause();
  const float held = transform.localPosition().y;
  world.RunFor(2.0f);
  EXPECT_EQ(transform.localPosition().y, held);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  tween.Play();
  world.RunFor(0.75f);
  EXPECT_EQ(transform.localPosition().y, 1.0f);
  EXPECT_FALSE(tween.IsActive());
}

// The scale goes from 1 to 1.25 in one loop and back in the next. Seen at 0.5, 0.75 and 1.0 s of
// playing time it is 1.25, 1.125 and 1.0. The 3 s paused beforehand leave it untouched.
TEST_F(TweenTest, PulseLoopsBackAndForthAndRewindsToItsStartScale) {
  const Tween pulse = Tweens::Scale(transform, 1.25f, 0.5f)
                          .SetEase(Ease::Linear)
                          .SetLoops(-1, LoopType::Yoyo)
                          .SetAutoKill(false);
  pulse.Pause();
  world.RunFor(3.0f);
  EXPECT_TRUE(pulse.IsActive());
  EXPECT_EQ(transform.localScale().x, 1.0f);

  pulse.Play();
  world.RunFor(0.5f);
  EXPECT_NEAR(transform.localScale().x, 1.25f, 1e-4f);
  world.RunFor(0.25f);
  EXPECT_NEAR(transform.localScale().x, 1.125f, 1e-4f);
  world.RunFor(0.25f);
  EXPECT_NEAR(transform.localScale().x, 1.0f, 1e-4f);
  world.RunFor(0.25f);

  // At 1.25 s the scale is half way up again, at 1.125. Rewind writes the start value at once,
  // without waiting for a frame, and leaves the tween paused.
  pulse.Rewind();
  EXPECT_EQ(transform.localScale(), glm::vec3(1.0f));
  EXPECT_FALSE(pulse.IsPlaying());
  world.RunFor(1.0f);
  EXPECT_EQ(transform.localScale(), glm::vec3(1.0f));
  // Playing after a rewind begins a fresh first loop, so a quarter of a second gives 1.125 again.
  pulse.Play();
  world.RunFor(0.25f);
  EXPECT_NEAR(transform.localScale().x, 1.125f, 1e-4f);
}

// With auto-kill off, a finished tween is complete and still active, which is what lets Restart
// work on it. Restart puts the start alpha back before the next frame, and the second run calls
// OnComplete again.
TEST_F(TweenTest, KeptTweenReplaysOnRestart) {
  const Tween tween =
      Tweens::Fade(*group, 0.0f, 0.5f).SetAutoKill(false).OnComplete([this] { ++completions; });
  world.RunFor(0.5f);
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_TRUE(tween.IsActive());
  tween.Restart();
  EXPECT_EQ(group->alpha(), 1.0f);
  world.RunFor(0.5f);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_EQ(completions, 2);
}

// ---- handles, kills and lifetimes -------------------------------------------------------

TEST_F(TweenTest, StaleHandleLeavesTheTweenThatReusedItsSlotAlone) {
  // A zero duration finishes in the first step, which frees the slot for the next tween.
  const Tween old = Tweens::Fade(*group, 0.0f, 0.0f);
  world.Step();
  EXPECT_FALSE(old.IsActive());
  const Tween fresh = Tweens::MoveLocalY(transform, 1.0f, 1.0f);
  // The old handle carries an outdated generation, so these calls must do nothing, even when the
  // new tween sits in the same slot. If one got through, the new tween would stop, pause or loop
  // for ever and miss its end below.
  old.Kill();
  old.Pause();
  old.SetLoops(-1);
  EXPECT_TRUE(fresh.IsPlaying());
  world.RunFor(1.0f);
  EXPECT_EQ(transform.localPosition().y, 1.0f);
  EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenTest, KillByTargetEndsItsTweensAndTheSequencesHoldingThem) {
  SceneObject* other = SceneObject::Create("other");
  const Tween moving = Tweens::MoveLocalY(transform, 1.0f, 1.0f);
  const Tween scaling = Tweens::Scale(transform, 2.0f, 1.0f);
  const Tween untouched = Tweens::Scale(other->transform(), 2.0f, 1.0f);
  const Sequence sequence = Tweens::CreateSequence().Append(Tweens::Fade(*group, 0.0f, 1.0f));
  const Tween fade = Tweens::Fade(*graphic, 0.0f, 1.0f).OnComplete([this] { ++completions; });
  world.RunFor(0.25f);

  // The target is matched by address. Two tweens are keyed by the transform. The fade on the group
  // and the sequence holding it count as one, and the kill with completion also writes the final
  // alpha and calls back.
  EXPECT_EQ(Tweens::Kill(&transform), 2);
  EXPECT_EQ(Tweens::Kill(group), 1);
  EXPECT_EQ(Tweens::Kill(graphic, true), 1);
  EXPECT_FALSE(moving.IsActive());
  EXPECT_FALSE(scaling.IsActive());
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(graphic->alpha(), 0.0f);
  EXPECT_EQ(completions, 1);
  const glm::vec3 held = transform.localScale();
  // Long enough for the tween on the other object to finish, which shows that the kills above did
  // not reach it, while the scale of the killed one stays where it stopped.
  world.RunFor(1.0f);
  EXPECT_EQ(transform.localScale(), held);
  EXPECT_EQ(other->transform().localScale(), glm::vec3(2.0f));
  EXPECT_FALSE(untouched.IsActive());
}

// One destroyed target is enough to end a whole sequence: its first child scales the parent, which
// stays alive, but the inserted fade belongs to the destroyed object.
TEST_F(TweenTest, DestroyedTargetEndsItsTweensWithoutCallingBack) {
  const Tween move =
      Tweens::MoveLocalY(transform, 1.0f, 1.0f).OnComplete([this] { ++completions; });
  const Tween fade = Tweens::Fade(*graphic, 0.0f, 1.0f);
  const Sequence sequence = Tweens::CreateSequence()
                                .Append(Tweens::Scale(parent->transform(), 2.0f, 1.0f))
                                .Insert(0.5f, Tweens::Fade(*group, 0.0f, 0.5f))
                                .OnComplete([this] { ++completions; });
  Host* host = SceneObject::Create("host")->AddComponent<Host>();
  // The getter and setter hold this variable by reference, so it has to outlive the tween. With no
  // target object, the link to the host is what ends the tween.
  float value = 0;
  const Tween linked =
      Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f)
          .SetLink(host);
  world.RunFor(0.25f);
  World::Destroy(object);
  World::Destroy(host);
  world.RunFor(1.0f);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_LT(value, 1.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::ActiveTweenCount(), 0);
}

TEST_F(TweenTest, CapacityGrowsWithOneWarning) {
  LogCapture log;
  // Room for two tweens and one sequence. Five moves and two fades make seven tweens, and two
  // sequences are made, so both pools outgrow their size. One warning for each pool is expected,
  // however many tweens go over.
  Tweens::SetCapacity(2, 1);
  std::vector<Tween> tweens;
  for (int i = 0; i < 5; ++i) tweens.push_back(Tweens::MoveLocalY(transform, 1.0f, 0.5f));
  Tweens::CreateSequence().Append(Tweens::Fade(*group, 0.0f, 0.5f));
  Tweens::CreateSequence().Append(Tweens::Fade(*graphic, 0.0f, 0.5f));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "tween pool grows"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "sequence pool grows"));
  EXPECT_EQ(Tweens::ActiveTweenCount(), 7);
  world.RunFor(0.5f);
  EXPECT_EQ(transform.localPosition().y, 1.0f);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_EQ(graphic->alpha(), 0.0f);
  EXPECT_EQ(Tweens::ActiveTweenCount(), 0);
  EXPECT_EQ(Tweens::ActiveSequenceCount(), 0);
}

// The handle outlives the world it came from and must be inactive in the next one. The capacity of
// 1 must not carry over either: if it did, the second tween below would grow the pool and log a
// warning.
TEST(TweenResetTest, NewWorldStartsWithNoTweensAndTheDefaultCapacity) {
  Tween left;
  {
    HeadlessWorld world;
    left = Tweens::Scale(SceneObject::Create("a")->transform(), 2.0f, 1.0f);
    Tweens::SetCapacity(1, 1);
  }
  HeadlessWorld world;
  EXPECT_FALSE(left.IsActive());
  EXPECT_EQ(Tweens::ActiveTweenCount(), 0);
  LogCapture log;
  Transform& transform = SceneObject::Create("b")->transform();
  Tweens::MoveLocalY(transform, 1.0f, 1.0f);
  Tweens::MoveLocalY(transform, 1.0f, 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  world.RunFor(1.0f);
  EXPECT_EQ(transform.localPosition().y, 1.0f);
}

// ---- sequences --------------------------------------------------------------------------

TEST_F(TweenTest, SequencePlacesItsTweensOnItsOwnEasedClock) {
  // Grows, and from 0.35 s fades the label out; switched off when done.
  Graphic* label = graphic;
  transform.SetLocalScale(glm::vec3(0.0f));
  const Sequence sequence =
      Tweens::CreateSequence()
          .Append(Tweens::Scale(transform, 5.0f, 1.0f).SetEase(Ease::Linear))
          .Insert(0.35f, Tweens::Color(*label, glm::vec4(0.0f), 0.65f).SetEase(Ease::Linear))
          .SetEase(Ease::Linear)
          .OnComplete([this] { object->SetActive(false); });
  // The length is the latest end among the children: 1.0 for the scale and 0.35 + 0.65 = 1.0 for
  // the fade.
  EXPECT_FLOAT_EQ(sequence.duration(), 1.0f);
  world.RunFor(0.3f);
  // The sequence's own ease is linear, so clock time equals real time: 0.3 of the way to 5 is 1.5.
  // The fade starts at 0.35 s and has not touched the colour yet.
  EXPECT_NEAR(transform.localScale().x, 1.5f, 1e-4f);
  EXPECT_EQ(label->color(), glm::vec4(1.0f));
  label->SetColor({1, 1, 1, 0.8f});  // read as the fade's start when its place is reached
  world.RunFor(0.3f);
  // At 0.6 s the fade has run for 0.25 of its 0.65 s, a progress of about 0.385, so the alpha is
  // 0.8 * 0.615, about 0.49. Starting from the original alpha of 1 would give 0.615.
  EXPECT_NEAR(label->alpha(), 0.8f * (1.0f - 0.25f / 0.65f), 1e-4f);
  world.RunFor(0.4f);
  EXPECT_EQ(transform.localScale(), glm::vec3(5.0f));
  EXPECT_EQ(label->color(), glm::vec4(0.0f));
  EXPECT_FALSE(object->activeSelf());
  EXPECT_FALSE(sequence.IsActive());
}

// A sequence without an ease of its own uses OutQuad on its clock. After half of the time the
// clock stands at 0.75, and the linear child passes that on as y = 0.75.
TEST_F(TweenTest, SequenceEaseWarpsItsClock) {
  Tweens::CreateSequence().Append(Tweens::MoveLocalY(transform, 1.0f, 1.0f).SetEase(Ease::Linear));
  world.RunFor(0.5f);
  EXPECT_NEAR(transform.localPosition().y, Evaluate(Ease::OutQuad, 0.5f), 1e-4f);
}

TEST_F(TweenTest, ComboSequenceRisesBouncesAndFadesToGreen) {
  const float d = 1.5f;
  transform.SetLocalPosition({0, 0, 1});
  transform.SetLocalScale(glm::vec3(0.0f));
  const Sequence sequence =
      Tweens::CreateSequence()
          .Insert(0, Tweens::MoveLocalY(transform, 7, d).SetRelative())
          .Insert(0, Tweens::Scale(transform, 2.0f, d * 0.5f).SetEase(Ease::OutBounce))
          .Insert(0.25f, Tweens::Color(*graphic, {0, 1, 0, 0}, d))
          .SetEase(Ease::Linear)
          .OnComplete([this] { ++completions; });
  // The colour change starts at 0.25 s and lasts 1.5 s, so it ends last and sets the length to
  // 1.75 s. The scale is over at 0.75 s and the rise at 1.5 s.
  EXPECT_FLOAT_EQ(sequence.duration(), 1.75f);
  world.RunFor(0.75f);
  EXPECT_EQ(transform.localScale(), glm::vec3(2.0f));
  world.RunFor(0.9f);
  // At 1.65 s two of the three children have finished, yet the sequence must wait for the last one
  // before calling back.
  EXPECT_EQ(completions, 0);
  world.RunFor(0.1f);
  EXPECT_EQ(transform.localPosition(), glm::vec3(0, 7, 1));
  EXPECT_EQ(graphic->color(), glm::vec4(0, 1, 0, 0));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AppendedFadesRunOneAfterTheOtherAndRewindRestoresTheFirstStart) {
  group->SetAlpha(0.0f);
  const Sequence sequence = Tweens::CreateSequence()
                                .Append(Tweens::Fade(*group, 1.0f, 0.35f))
                                .Append(Tweens::Fade(*group, 0.0f, 2.0f))
                                .SetEase(Ease::Linear)
                                .SetAutoKill(false);
  EXPECT_FLOAT_EQ(sequence.duration(), 2.35f);
  world.RunFor(0.35f);
  EXPECT_NEAR(group->alpha(), 1.0f, 1e-4f);
  // At 1.35 s the second fade is half way through its 2 s. OutQuad has covered 0.75 of the way
  // from 1 to 0, which leaves an alpha of 0.25.
  world.RunFor(1.0f);
  const float halfWay = 1.0f - Evaluate(Ease::OutQuad, 0.5f);  // the tweens' own default ease
  EXPECT_NEAR(group->alpha(), halfWay, 1e-4f);
  sequence.Pause();
  world.RunFor(1.0f);
  EXPECT_NEAR(group->alpha(), halfWay, 1e-4f);
  sequence.Play();
  world.RunFor(1.0f);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_TRUE(sequence.IsComplete());
  // Changing the alpha first shows that Rewind really writes. The result must be 0, where the
  // first fade began, and not 1, where the second one did.
  group->SetAlpha(0.7f);
  sequence.Rewind();
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_FALSE(sequence.IsPlaying());
}

// ---- awaiting ---------------------------------------------------------------------------

TEST_F(TweenTest, TaskAwaitsCompletionAndKill) {
  Host* host = SceneObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> trace;
  const Tween grow = Tweens::Scale(transform, 2.0f, 0.5f);
  const Tween endless = Tweens::MoveLocalY(transform, 1.0f, 0.5f).SetLoops(-1);
  // The lambda captures nothing and takes what it needs as parameters. Those are kept in the
  // coroutine's own state, while captures would vanish with the temporary lambda at the end of
  // this statement. The log is passed by reference, so it must outlive the task.
  host->StartTask([](Tween a, Tween b, std::vector<std::string>& log) -> Task {
    co_await a.WaitForCompletion();
    log.push_back("grown " + std::to_string(Time::frameCount()));
    co_await b.WaitForCompletion();
    log.push_back("killed");
    co_await a.WaitForCompletion();  // long gone: goes straight on
    log.push_back("done");
  }(grow, endless, trace));
  // The tween ends during frame 30, but tasks run before tweens within a frame, so the waiting
  // task notices in frame 31.
  world.RunFor(0.5f);
  EXPECT_TRUE(trace.empty());
  world.Step();  // the task sees the completion in the next frame
  EXPECT_EQ(trace, (std::vector<std::string>{"grown 31"}));
  world.RunFor(2.0f);
  EXPECT_EQ(trace.size(), 1u);
  endless.Kill();
  // One frame is enough for both entries: the kill releases the second wait, and the third is on a
  // tween that has already gone, so it does not suspend for another frame.
  world.Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"grown 31", "killed", "done"}));
}

}  // namespace
}  // namespace engine
