#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/time/game_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

using TweenRecord = TweenSystem::TweenRecord;
using SequenceRecord = TweenSystem::SequenceRecord;
using SequenceChild = TweenSystem::SequenceChild;

// Sequences rarely hold more than a few tweens; this many fit without allocating.
constexpr std::size_t kSequenceChildrenReserve = 8;

// Names a record without pointing at it, so an entry survives pool growth and simply stops
// matching once its record is freed.
struct Entry {
  std::uint32_t slot;
  std::uint32_t generation;
};

// The free lists hold unused slots and the live counts follow the Allocate and Free functions. A
// tween that is freed or joins a sequence keeps its entry in `running` until the end of the next
// Step, so readers of the running lists must check each entry.
struct Pools {
  std::vector<TweenRecord> tweens{1};  // slot 0 is never used: a default handle is stale
  std::vector<std::uint32_t> freeTweens;
  std::vector<Entry> running;  // tweens on their own, in start order (paused ones too)
  std::vector<SequenceRecord> sequences{1};
  std::vector<std::uint32_t> freeSequences;
  std::vector<Entry> runningSequences;
  // Thresholds for the growth warning, not hard limits.
  int maxTweens = Tweens::kDefaultMaxTweens;
  int maxSequences = Tweens::kDefaultMaxSequences;
  int liveTweens = 0;
  int liveSequences = 0;
  // Set at the first warning and not cleared again, so each pool warns once.
  bool warnedTweens = false;
  bool warnedSequences = false;

  Pools();
  void SetCapacity(int tweenCount, int sequenceCount);
};

// The pools belong to the runtime; the frame steps them from the first tween of a process on.
Pools& ThePools() {
  return Runtime::Current().Get<Pools>();
}

// Handed to each record as it goes live, never twice in a process: a handle kept from an
// earlier record or an earlier runtime never finds a record of a later one.
std::uint32_t NewGeneration() {
  static std::uint32_t last = 0;
  return ++last;
}

// Index 0 means no object was given, which counts as alive; otherwise an unlinked tween would be
// freed on its first step.
bool Alive(ObjectId id) {
  return id.index == 0 || Object::IsAlive(id);
}

bool TargetAlive(const TweenRecord& r) {
  return Alive(r.lifetime) && Alive(r.link);
}

// The vec4 keeps x, y, z, w, but the glm::quat constructor takes w first. AsVec4 is the inverse.
glm::quat AsQuat(const glm::vec4& v) {
  return glm::quat(v.w, v.x, v.y, v.z);
}

glm::vec4 AsVec4(const glm::quat& q) {
  return glm::vec4(q.x, q.y, q.z, q.w);
}

// Written out rather than glm::mix so both ends are exact: a*1 + b*0 is a, a*0 + b*1 is b.
template <class T>
T Mix(const T& a, const T& b, float f) {
  return a * (1.0f - f) + b * f;
}

// Room for `count` records, made one by one as they are first handed out: a capacity of thousands
// costs only address space until a game runs that many at once, not megabytes written before the
// first frame. Making a record in reserved room allocates nothing.
void EnsureTweenSlots(Pools& p, std::size_t count) {
  const std::size_t wanted = count + 1;
  if (p.tweens.capacity() >= wanted) return;
  p.tweens.reserve(wanted);
  p.freeTweens.reserve(wanted);
  p.running.reserve(wanted);
}

// Works like EnsureTweenSlots, and also gives each new record room for its children up front, so
// that filling a short sequence does not allocate during play.
void EnsureSequenceSlots(Pools& p, std::size_t count) {
  const std::size_t wanted = count + 1;
  if (p.sequences.size() >= wanted) return;
  p.sequences.reserve(wanted);
  p.freeSequences.reserve(wanted);
  p.runningSequences.reserve(wanted);
  for (std::size_t slot = wanted - 1; slot >= p.sequences.size(); --slot)
    p.freeSequences.push_back(static_cast<std::uint32_t>(slot));
  const std::size_t first = p.sequences.size();
  p.sequences.resize(wanted);
  for (std::size_t slot = first; slot < wanted; ++slot)
    p.sequences[slot].children.reserve(kSequenceChildrenReserve);
}

// Installs the frame hook along with the pools. The slots are filled through this object rather
// than ThePools(), which is still waiting for the construction to end.
Pools::Pools() {
  World::SetTweenHook(&TweenSystem::Step);
  SetCapacity(Tweens::kDefaultMaxTweens, Tweens::kDefaultMaxSequences);
}

// Values below 1 are raised to 1. The pools can only grow here: a smaller capacity lowers the
// warning threshold but gives no slots back.
void Pools::SetCapacity(int tweenCount, int sequenceCount) {
  maxTweens = std::max(tweenCount, 1);
  maxSequences = std::max(sequenceCount, 1);
  EnsureTweenSlots(*this, static_cast<std::size_t>(maxTweens));
  EnsureSequenceSlots(*this, static_cast<std::size_t>(maxSequences));
}

std::uint32_t AllocateTween() {
  Pools& p = ThePools();
  if (p.liveTweens >= p.maxTweens && !p.warnedTweens) {
    p.warnedTweens = true;
    Log::Warning("More than " + std::to_string(p.maxTweens) +
                 " tweens run at once: the tween pool grows, which allocates during play. "
                 "Raise the tween capacity.");
  }
  ++p.liveTweens;
  // A freed slot first, then the lowest never used.
  if (!p.freeTweens.empty()) {
    const std::uint32_t slot = p.freeTweens.back();
    p.freeTweens.pop_back();
    return slot;
  }
  if (p.tweens.size() == p.tweens.capacity()) EnsureTweenSlots(p, p.tweens.size() * 2);
  p.tweens.emplace_back();
  return static_cast<std::uint32_t>(p.tweens.size() - 1);
}

// Same steps as AllocateTween, for sequences; here too, references to records may dangle after the
// call.
std::uint32_t AllocateSequence() {
  Pools& p = ThePools();
  if (p.liveSequences >= p.maxSequences && !p.warnedSequences) {
    p.warnedSequences = true;
    Log::Warning("More than " + std::to_string(p.maxSequences) +
                 " tween sequences run at once: the sequence pool grows, which allocates "
                 "during play. Raise the sequence capacity.");
  }
  if (p.freeSequences.empty()) EnsureSequenceSlots(p, p.sequences.size() * 2);
  const std::uint32_t slot = p.freeSequences.back();
  p.freeSequences.pop_back();
  ++p.liveSequences;
  return slot;
}

// Recycles a record without calling OnComplete. The check of `active` makes a second call
// harmless; without it the slot would enter the free list twice and be given to two tweens.
// Resetting the callables destroys their captures now instead of when the slot is next used.
void FreeTween(std::uint32_t slot) {
  Pools& p = ThePools();
  TweenRecord& r = p.tweens[slot];
  if (!r.active) return;
  r.active = false;
  ++r.generation;
  r.sequence = 0;
  r.object = nullptr;
  r.key = nullptr;
  r.getter.Reset();
  r.setter.Reset();
  r.onComplete.Reset();
  p.freeTweens.push_back(slot);
  --p.liveTweens;
}

// Frees the sequence together with its children, again without calling OnComplete.
void FreeSequence(std::uint32_t slot) {
  Pools& p = ThePools();
  SequenceRecord& q = p.sequences[slot];
  if (!q.active) return;
  q.active = false;
  ++q.generation;
  // A child may have been killed on its own and its slot given to another tween, which the
  // generation check leaves alone.
  for (const SequenceChild& c : q.children)
    if (TweenSystem::FindTween(c.slot, c.generation)) FreeTween(c.slot);
  q.children.clear();
  q.onComplete.Reset();
  p.freeSequences.push_back(slot);
  --p.liveSequences;
}

// Reads the start value; a relative tween's end becomes an offset from it.
void Capture(std::uint32_t slot) {
  TweenRecord& r = ThePools().tweens[slot];
  glm::vec4 from(0.0f);
  switch (r.property) {
    case TweenProperty::Position:
      from = glm::vec4(static_cast<Transform*>(r.object)->position(), 0.0f);
      break;
    case TweenProperty::LocalPosition:
      from = glm::vec4(static_cast<Transform*>(r.object)->localPosition(), 0.0f);
      break;
    case TweenProperty::LocalY:
      // Single-number properties use only the x component, here for the local y.
      from.x = static_cast<Transform*>(r.object)->localPosition().y;
      break;
    case TweenProperty::LocalScale:
      from = glm::vec4(static_cast<Transform*>(r.object)->localScale(), 0.0f);
      break;
    case TweenProperty::LocalRotation:
      from = AsVec4(static_cast<Transform*>(r.object)->localRotation());
      break;
    case TweenProperty::GraphicColor:
      from = static_cast<Graphic*>(r.object)->color();
      break;
    case TweenProperty::GraphicAlpha:
      from.x = static_cast<Graphic*>(r.object)->alpha();
      break;
    case TweenProperty::GroupAlpha:
      from.x = static_cast<CanvasGroup*>(r.object)->alpha();
      break;
    case TweenProperty::Float:
      // Without a getter the start value stays 0.
      if (r.getter) from.x = r.getter();
      break;
  }
  TweenRecord& again = ThePools().tweens[slot];  // the getter may have started tweens
  again.from = from;
  // Later runs skip Capture because of this flag, so a restart replays from the same start value
  // and a relative end is not offset twice.
  again.started = true;
  if (!again.relative) return;
  if (again.property == TweenProperty::LocalRotation) {
    // Rotations combine by multiplication, and the order matters: with the offset on the right, it
    // turns about the object's own axes.
    again.to = AsVec4(AsQuat(from) * AsQuat(again.to));
  } else {
    // A start of 3 with an offset of 2 gives an end of 5.
    again.to += from;
  }
}

// Writes the value at eased progress `f`.
void Write(std::uint32_t slot, float f) {
  TweenRecord& r = ThePools().tweens[slot];
  switch (r.property) {
    case TweenProperty::Position:
      static_cast<Transform*>(r.object)->SetPosition(glm::vec3(Mix(r.from, r.to, f)));
      break;
    case TweenProperty::LocalPosition:
      static_cast<Transform*>(r.object)->SetLocalPosition(glm::vec3(Mix(r.from, r.to, f)));
      break;
    case TweenProperty::LocalY: {
      auto* t = static_cast<Transform*>(r.object);
      // Reads the current position on every write and replaces only y, so whatever moves x and z
      // meanwhile is kept.
      glm::vec3 p = t->localPosition();
      p.y = Mix(r.from.x, r.to.x, f);
      t->SetLocalPosition(p);
      break;
    }
    case TweenProperty::LocalScale:
      static_cast<Transform*>(r.object)->SetLocalScale(glm::vec3(Mix(r.from, r.to, f)));
      break;
    case TweenProperty::LocalRotation: {
      // slerp turns the shortest way; the ends are written as given.
      const glm::quat q = f == 0.0f   ? AsQuat(r.from)
                          : f == 1.0f ? AsQuat(r.to)
                                      : glm::slerp(AsQuat(r.from), AsQuat(r.to), f);
      static_cast<Transform*>(r.object)->SetLocalRotation(q);
      break;
    }
    case TweenProperty::GraphicColor:
      static_cast<Graphic*>(r.object)->SetColor(Mix(r.from, r.to, f));
      break;
    case TweenProperty::GraphicAlpha:
      static_cast<Graphic*>(r.object)->SetAlpha(Mix(r.from.x, r.to.x, f));
      break;
    case TweenProperty::GroupAlpha:
      static_cast<CanvasGroup*>(r.object)->SetAlpha(Mix(r.from.x, r.to.x, f));
      break;
    case TweenProperty::Float:
      if (r.setter) r.setter(Mix(r.from.x, r.to.x, f));
      break;
  }
}

// Eased progress at `t` seconds into the tween (its delay already passed), loops included;
// `done` once the last loop is over.
float Progress(const TweenRecord& r, double t, bool& done) {
  // A yoyo with an even count finishes on a backward run: with 2 loops it goes out and back, so it
  // ends at the start value.
  const bool endsAtStart = r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
  done = false;
  // The end is tested on the total time and answered with exactly 0 or 1, bypassing the ease.
  // Without this, t at the very end would fall into the next loop and give progress 0.
  if (r.loops > 0 && t + Time::kDueEpsilon >= static_cast<double>(r.duration) * r.loops) {
    done = true;
    return endsAtStart ? 0.0f : 1.0f;
  }
  // Reached by an endless tween of zero length, where the division below would have no valid
  // result.
  if (r.duration <= 0.0f) return 1.0f;
  // With duration 2 and t = 2.5, the quotient 1.25 gives loop 1 and progress 0.25. Loop 1 is odd,
  // so a yoyo mirrors that to 0.75 before the ease is applied.
  const double loop = std::floor(t / r.duration);
  float progress = static_cast<float>(t / r.duration - loop);
  if (r.loopType == LoopType::Yoyo && static_cast<std::int64_t>(loop) % 2 == 1)
    progress = 1.0f - progress;
  return Evaluate(r.ease, progress);
}

// The value at the end of the last loop (for a tween that never ends: the end value).
float FinalProgress(const TweenRecord& r) {
  // An endless tween has no last loop, and its negative count would give a negative time.
  if (r.loops < 0) return 1.0f;
  bool done = false;
  return Progress(r, static_cast<double>(r.duration) * r.loops, done);
}

void RunCallback(TweenCallback& callback) {
  if (callback) callback();
}

// Marks a tween or sequence complete and calls OnComplete. With `free` (autoKill or a kill)
// the record is recycled before the call, so the callback may start others into the same slot.
template <class Record, class FindFn, class FreeFn>
void Finish(Record& record, std::uint32_t slot, bool free, FindFn find, FreeFn freeSlot) {
  record.complete = true;
  record.playing = false;
  const std::uint32_t generation = record.generation;
  // Moved into a local so that the callable outlives its record: the callback may kill this tween
  // or grow the pool while it is still running.
  TweenCallback callback = std::move(record.onComplete);
  if (free) freeSlot(slot);
  RunCallback(callback);
  // After freeing, the slot may already belong to something else, so nothing is written back.
  // Below, the record is found again by generation because `record` may dangle by now.
  if (free || !callback) return;
  // Kept for a replay after Restart, unless the callback killed it or set another.
  if (Record* again = find(slot, generation); again && !again->onComplete)
    again->onComplete = std::move(callback);
}

void FinishTween(std::uint32_t slot, bool free) {
  Finish(ThePools().tweens[slot], slot, free, &TweenSystem::FindTween, &FreeTween);
}

void FinishSequence(std::uint32_t slot, bool free) {
  Finish(ThePools().sequences[slot], slot, free, &TweenSystem::FindSequence, &FreeSequence);
}

// Jumps a tween to its end and completes it; the record is freed.
void CompleteNow(std::uint32_t slot) {
  // A tween killed during its delay has not read its start value yet, and both the mix and a
  // relative end need it.
  if (!ThePools().tweens[slot].started) Capture(slot);
  Write(slot, FinalProgress(ThePools().tweens[slot]));
  FinishTween(slot, true);
}

// Advances one tween that stands alone. The entry is passed by value because callbacks can grow
// the running list. Entries that are stale or have joined a sequence are skipped here and erased
// at the end of Step.
void StepTween(Entry e, double dt, std::uint64_t frame) {
  TweenRecord* r = TweenSystem::FindTween(e.slot, e.generation);
  if (!r || r->sequence != 0) return;
  // Tested before the pause check, so a paused tween is also freed when its target goes. It must
  // precede Capture and Write, which use the raw object pointer.
  if (!TargetAlive(*r)) {
    FreeTween(e.slot);
    return;
  }
  if (!r->playing) return;
  // The frame in which the tween was made, resumed or rewound adds no time, since its delta covers
  // time before that moment.
  if (r->countFromFrame != frame) r->elapsed += dt;
  const double t = r->elapsed - r->delay;
  // Negative while the delay is running. With a delay of 0.5 and 0.75 elapsed, t is 0.25.
  if (t + Time::kDueEpsilon < 0) return;
  if (!r->started) Capture(e.slot);
  bool done = false;
  // The due test lets t be slightly below 0, so it is raised to 0 before Progress divides it into
  // loops.
  Write(e.slot, Progress(ThePools().tweens[e.slot], std::max(t, 0.0), done));
  if (done) FinishTween(e.slot, ThePools().tweens[e.slot].autoKill);
}

// One lost target ends the whole sequence, including its children on other objects. Children that
// were killed separately no longer count.
bool SequenceAlive(const SequenceRecord& q) {
  if (!Alive(q.link)) return false;
  for (const SequenceChild& c : q.children) {
    const TweenRecord* r = TweenSystem::FindTween(c.slot, c.generation);
    if (r && !TargetAlive(*r)) return false;
  }
  return true;
}

// Puts every tween of the sequence where the sequence's clock `clock` says; tweens reached
// for the first time read their start value, tweens that reach their end call OnComplete.
// Answers false when a callback killed the sequence.
bool PlaceChildren(std::uint32_t slot, std::uint32_t generation, double clock) {
  // The sequence is looked up and the child copied on each round, because a callback may kill the
  // sequence, add children or grow the pools.
  for (std::size_t i = 0;; ++i) {
    SequenceRecord* q = TweenSystem::FindSequence(slot, generation);
    if (!q) return false;
    if (i >= q->children.size()) return true;
    const SequenceChild c = q->children[i];
    TweenRecord* r = TweenSystem::FindTween(c.slot, c.generation);
    if (!r) continue;
    const double local = clock - c.start;
    // A child not yet reached must not read its start value early: an earlier child may still be
    // changing the same property.
    if (!r->started && local + Time::kDueEpsilon < 0) continue;
    if (!r->started) Capture(c.slot);
    bool done = false;
    // The clamp holds a child at its ends when the clock is outside its stretch. Finished children
    // are written again on each step, and since children are sorted by start, the later one wins
    // where two share a property.
    Write(c.slot, Progress(ThePools().tweens[c.slot], std::clamp(local, 0.0, c.span), done));
    TweenRecord& again = ThePools().tweens[c.slot];
    // Children are finished without being freed, whatever their autoKill says, so that the
    // sequence can be rewound. The `complete` flag keeps OnComplete from running again on each
    // later step.
    if (done && !again.complete) FinishTween(c.slot, false);
  }
}

// Follows the same order as StepTween: liveness, pause, time, delay. Only then does it turn its
// own time into the clock the children see.
void StepSequence(Entry e, double dt, std::uint64_t frame) {
  SequenceRecord* q = TweenSystem::FindSequence(e.slot, e.generation);
  if (!q) return;
  if (!SequenceAlive(*q)) {
    FreeSequence(e.slot);
    return;
  }
  if (!q->playing) return;
  if (q->countFromFrame != frame) q->elapsed += dt;
  const double t = q->elapsed - q->delay;
  if (t + Time::kDueEpsilon < 0) return;
  // Tested on unwarped time, so the ease changes the pace but not the total length. A sequence of
  // zero duration is always done here, which keeps the division below away from 0.
  const bool done = t + Time::kDueEpsilon >= q->duration;
  // With duration 2 and t = 1 the ease receives 0.5; if it answers 0.75, the children are placed
  // at 1.5 s.
  const double clock =
      done ? q->duration
           : q->duration * Evaluate(q->ease, static_cast<float>(std::max(t, 0.0) / q->duration));
  if (!PlaceChildren(e.slot, e.generation, clock)) return;
  if (done) FinishSequence(e.slot, ThePools().sequences[e.slot].autoKill);
}

}  // namespace

// Order matters: tweens on their own write first, so a sequence driving the same property wins the
// frame. The lists are only pruned after both loops, because erasing earlier would shift entries
// under the running indices.
void TweenSystem::Step(float deltaTime) {
  Pools& p = ThePools();
  const std::uint64_t frame = Time::frameCount();
  const double dt = deltaTime;
  // Tweens started by callbacks during the step join the lists behind the counts taken here;
  // they were made in this frame and start counting in the next.
  const std::size_t tweenCount = p.running.size();
  for (std::size_t i = 0; i < tweenCount; ++i) StepTween(p.running[i], dt, frame);
  const std::size_t sequenceCount = p.runningSequences.size();
  for (std::size_t i = 0; i < sequenceCount; ++i) StepSequence(p.runningSequences[i], dt, frame);
  std::erase_if(p.running, [](Entry e) {
    const TweenRecord* r = FindTween(e.slot, e.generation);
    return !r || r->sequence != 0;
  });
  std::erase_if(p.runningSequences,
                [](Entry e) { return FindSequence(e.slot, e.generation) == nullptr; });
}

// Fills a fresh record and puts it in the running list. Assigning an empty record wipes the
// previous user's settings, so the generation has to be set after that. A negative duration
// becomes 0, which completes on the first step that finds it due.
Tween TweenSystem::StartTween(TweenProperty property, void* object, ObjectId lifetime,
                              const glm::vec4& end, float duration) {
  const std::uint32_t slot = AllocateTween();
  TweenRecord& r = ThePools().tweens[slot];
  const std::uint32_t generation = NewGeneration();
  r = TweenRecord{};
  r.generation = generation;
  r.active = true;
  r.playing = true;
  r.property = property;
  r.object = object;
  r.key = object;
  r.lifetime = lifetime;
  r.to = end;
  r.duration = std::max(duration, 0.0f);
  r.countFromFrame = Time::frameCount();
  ThePools().running.push_back({slot, generation});
  return Tween(slot, generation);
}

// Resets field by field instead of assigning a new record, so the children vector keeps its
// reserved memory. The callback needs no reset, since FreeSequence has already cleared it.
Sequence TweenSystem::StartSequence() {
  const std::uint32_t slot = AllocateSequence();
  SequenceRecord& q = ThePools().sequences[slot];
  q.generation = NewGeneration();
  q.active = true;
  q.playing = true;
  q.complete = false;
  q.autoKill = true;
  q.ease = Ease::OutQuad;
  q.delay = 0;
  q.elapsed = 0;
  q.duration = 0;
  q.countFromFrame = Time::frameCount();
  q.link = {};
  q.children.clear();
  ThePools().runningSequences.push_back({slot, q.generation});
  return Sequence(slot, q.generation);
}

// Answers null for slot 0, a slot beyond the pool, a freed record or a slot since given to another
// tween. The pointer is good only until the pool next grows.
TweenSystem::TweenRecord* TweenSystem::FindTween(std::uint32_t slot, std::uint32_t generation) {
  auto& tweens = ThePools().tweens;
  if (slot == 0 || slot >= tweens.size()) return nullptr;
  TweenRecord& r = tweens[slot];
  return r.active && r.generation == generation ? &r : nullptr;
}

TweenSystem::SequenceRecord* TweenSystem::FindSequence(std::uint32_t slot,
                                                       std::uint32_t generation) {
  auto& sequences = ThePools().sequences;
  if (slot == 0 || slot >= sequences.size()) return nullptr;
  SequenceRecord& q = sequences[slot];
  return q.active && q.generation == generation ? &q : nullptr;
}

TweenSystem::TweenRecord* TweenSystem::Find(Tween tween) {
  return FindTween(tween.slot_, tween.generation_);
}

TweenSystem::SequenceRecord* TweenSystem::Find(Sequence sequence) {
  return FindSequence(sequence.slot_, sequence.generation_);
}

// Takes no generation: the slot must come from a live child's record. FreeSequence frees its
// children too, so while such a child lives the slot still belongs to its sequence.
bool TweenSystem::SequenceSlotPlaying(std::uint32_t slot) {
  const SequenceRecord& q = ThePools().sequences[slot];
  return q.active && q.playing && !q.complete;
}

// A stale handle counts as done, so a task waiting on a killed tween resumes.
bool TweenSystem::TweenDone(std::uint32_t slot, std::uint32_t generation) {
  const TweenRecord* r = FindTween(slot, generation);
  return !r || r->complete;
}

bool TweenSystem::SequenceDone(std::uint32_t slot, std::uint32_t generation) {
  const SequenceRecord* q = FindSequence(slot, generation);
  return !q || q->complete;
}

// Children of a sequence are left alone, and asking for the current state changes nothing, so a
// repeated Play does not lose a frame of time.
void TweenSystem::PauseOrPlay(Tween tween, bool play) {
  TweenRecord* r = Find(tween);
  if (!r || r->sequence != 0 || r->complete || r->playing == play) return;
  r->playing = play;
  if (play) r->countFromFrame = Time::frameCount();
}

// Resets the clock but keeps `started`, so the start value read on the first run is used again. A
// tween that never started has nothing to write back. The delay is waited out again.
void TweenSystem::Rewind(Tween tween, bool play) {
  TweenRecord* r = Find(tween);
  if (!r || r->sequence != 0) return;
  r->elapsed = 0;
  r->complete = false;
  r->playing = play;
  r->countFromFrame = Time::frameCount();
  if (r->started) Write(tween.slot_, 0.0f);
}

// Also works on a child: the sequence skips the missing record from then on, and its duration does
// not shrink.
void TweenSystem::Kill(Tween tween, bool complete) {
  if (!Find(tween)) return;
  if (complete) {
    CompleteNow(tween.slot_);
  } else {
    FreeTween(tween.slot_);
  }
}

void TweenSystem::PauseOrPlay(Sequence sequence, bool play) {
  SequenceRecord* q = Find(sequence);
  if (!q || q->complete || q->playing == play) return;
  q->playing = play;
  if (play) q->countFromFrame = Time::frameCount();
}

void TweenSystem::Rewind(Sequence sequence, bool play) {
  SequenceRecord* q = Find(sequence);
  if (!q) return;
  q->elapsed = 0;
  q->complete = false;
  q->playing = play;
  q->countFromFrame = Time::frameCount();
  // Latest first, so where tweens share a property the earliest start value is left.
  for (auto c = q->children.rbegin(); c != q->children.rend(); ++c) {
    TweenRecord* r = FindTween(c->slot, c->generation);
    if (!r) continue;
    // Without this, the child's OnComplete would not run again on the replay.
    r->complete = false;
    if (r->started) Write(c->slot, 0.0f);
  }
}

void TweenSystem::Kill(Sequence sequence, bool complete) {
  SequenceRecord* q = Find(sequence);
  if (!q) return;
  if (complete) {
    // Children reach their ends and call their callbacks before the sequence's own. A false answer
    // means one of those callbacks already killed the sequence, so there is nothing left to
    // finish.
    if (!PlaceChildren(sequence.slot_, sequence.generation_, q->duration)) return;
    FinishSequence(sequence.slot_, true);
  } else {
    FreeSequence(sequence.slot_);
  }
}

// Hands the tween's timing over to the sequence. The record stays in its slot and its old running
// entry is dropped by the next Step.
void TweenSystem::Insert(Sequence sequence, double atTime, Tween tween) {
  SequenceRecord* q = Find(sequence);
  TweenRecord* r = Find(tween);
  if (!q || !r) return;
  if (r->sequence != 0) {
    Log::Warning("A tween already in a sequence cannot join another");
    return;
  }
  if (r->loops < 0) {
    Log::Warning("A tween that loops forever plays once inside a sequence");
    // An endless child would have no span, and the sequence no length.
    r->loops = 1;
  }
  r->sequence = sequence.slot_;
  r->elapsed = 0;
  r->complete = false;
  // A tween of duration 2 with 3 loops and a delay of 0.5, inserted at 1, starts at 1.5 and spans
  // 6, so the sequence lasts at least 7.5 s.
  const double start = std::max(atTime, 0.0) + r->delay;
  const double span = static_cast<double>(r->duration) * r->loops;
  // Keeps the children sorted by start. upper_bound puts an equal start behind those already
  // there, so the tween inserted last is written last.
  const auto at = std::upper_bound(q->children.begin(), q->children.end(), start,
                                   [](double s, const SequenceChild& c) { return s < c.start; });
  q->children.insert(at, SequenceChild{tween.slot_, tween.generation_, start, span});
  q->duration = std::max(q->duration, start + span);
}

// Ends whatever animates `target` and answers how many tweens and sequences that was. A null
// target matches nothing, since tweens without a key would otherwise all be hit.
int TweenSystem::KillTarget(const void* target, bool complete) {
  if (!target) return 0;
  Pools& p = ThePools();
  int killed = 0;
  // Callbacks of completed tweens may start others: the lists are read by index.
  for (std::size_t i = 0; i < p.running.size(); ++i) {
    const Entry e = p.running[i];
    const TweenRecord* r = FindTween(e.slot, e.generation);
    if (!r || r->sequence != 0 || r->key != target) continue;
    Kill(Tween(e.slot, e.generation), complete);
    ++killed;
  }
  for (std::size_t i = 0; i < p.runningSequences.size(); ++i) {
    const Entry e = p.runningSequences[i];
    const SequenceRecord* q = FindSequence(e.slot, e.generation);
    if (!q) continue;
    // One matching child is enough to kill its whole sequence, which counts as one however many
    // children match.
    const bool holdsTarget = std::any_of(q->children.begin(), q->children.end(), [&](auto& c) {
      const TweenRecord* r = FindTween(c.slot, c.generation);
      return r && r->key == target;
    });
    if (!holdsTarget) continue;
    Kill(Sequence(e.slot, e.generation), complete);
    ++killed;
  }
  return killed;
}

// Sequences go first and take their children with them; the second loop frees the remaining
// tweens. No OnComplete is called, and inactive slots are passed over by the Free functions.
void TweenSystem::KillAll() {
  Pools& p = ThePools();
  for (std::uint32_t slot = 1; slot < p.sequences.size(); ++slot) FreeSequence(slot);
  for (std::uint32_t slot = 1; slot < p.tweens.size(); ++slot) FreeTween(slot);
  // The lists lose their stale entries at the end of the next step (this may run inside one).
}

void TweenSystem::SetCapacity(int maxTweens, int maxSequences) {
  ThePools().SetCapacity(maxTweens, maxSequences);
}

int TweenSystem::LiveTweens() {
  return ThePools().liveTweens;
}

int TweenSystem::LiveSequences() {
  return ThePools().liveSequences;
}

// Indexing without a bounds check works because the pools never shrink. The generation must still
// match, as an entry may outlive its tween and the slot may have a new user.
bool TweenSystem::AnyPlaying() {
  const Pools& p = ThePools();
  for (const Entry e : p.running) {
    const TweenRecord& r = p.tweens[e.slot];
    if (r.generation == e.generation && r.active && r.playing && !r.complete) return true;
  }
  for (const Entry e : p.runningSequences) {
    const SequenceRecord& q = p.sequences[e.slot];
    if (q.generation == e.generation && q.active && q.playing && !q.complete) return true;
  }
  return false;
}

}  // namespace engine
