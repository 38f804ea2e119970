#pragma once
// The pools and the frame step behind Tween, Sequence and Tweens; game code uses those.
// Records are found by slot and generation, so a recycled record never answers a stale
// handle, and nothing holds a pointer into the pools across a callback (a callback may start
// tweens and grow them).

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"

namespace engine {

enum class TweenProperty : std::uint8_t {
  Position,
  LocalPosition,
  LocalY,
  LocalScale,
  LocalRotation,
  GraphicColor,
  GraphicAlpha,
  GroupAlpha,
  Float,
};

class TweenSystem {
 public:
  struct TweenRecord {
    std::uint32_t generation = 1;
    bool active = false;
    bool playing = false;
    bool started = false;  // start value read
    bool complete = false;
    bool autoKill = true;
    bool relative = false;
    TweenProperty property = TweenProperty::Float;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float duration = 0;
    float delay = 0;
    double elapsed = 0;
    std::uint64_t countFromFrame = 0;  // the frame it was made or restarted in: not advanced
    std::uint32_t sequence = 0;        // owning sequence slot; 0 = runs on its own
    void* object = nullptr;            // what it writes to
    const void* key = nullptr;         // what Tweens::Kill(target) finds it by
    ObjectId lifetime;                 // the target's scene object or component
    ObjectId link;
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};  // rotations as (x, y, z, w)
    FloatGetter getter;
    FloatSetter setter;
    TweenCallback onComplete;
  };

  struct SequenceChild {
    std::uint32_t slot;
    std::uint32_t generation;
    double start;
    double span;
  };

  struct SequenceRecord {
    std::uint32_t generation = 1;
    bool active = false;
    bool playing = false;
    bool complete = false;
    bool autoKill = true;
    Ease ease = Ease::OutQuad;
    float delay = 0;
    double elapsed = 0;
    double duration = 0;
    std::uint64_t countFromFrame = 0;
    ObjectId link;
    std::vector<SequenceChild> children;  // by start time; capacity kept when recycled
    TweenCallback onComplete;
  };

  // The world's frame step 5.
  static void Step(float deltaTime);

  static Tween StartTween(TweenProperty property, void* object, ObjectId lifetime,
                          const glm::vec4& end, float duration);
  static Sequence StartSequence();

  // nullptr for a stale handle.
  static TweenRecord* Find(Tween tween);
  static SequenceRecord* Find(Sequence sequence);
  static TweenRecord* FindTween(std::uint32_t slot, std::uint32_t generation);
  static SequenceRecord* FindSequence(std::uint32_t slot, std::uint32_t generation);
  // A sequence frees its tweens when it ends, so a live tween's sequence slot is still its own.
  static bool SequenceSlotPlaying(std::uint32_t slot);
  static bool TweenDone(std::uint32_t slot, std::uint32_t generation);
  static bool SequenceDone(std::uint32_t slot, std::uint32_t generation);

  static void PauseOrPlay(Tween tween, bool play);
  static void Rewind(Tween tween, bool play);
  static void Kill(Tween tween, bool complete);
  static void PauseOrPlay(Sequence sequence, bool play);
  static void Rewind(Sequence sequence, bool play);
  static void Kill(Sequence sequence, bool complete);
  static void Insert(Sequence sequence, double atTime, Tween tween);

  static int KillTarget(const void* target, bool complete);
  static void KillAll();
  static void SetCapacity(int maxTweens, int maxSequences);
  static int LiveTweens();
  static int LiveSequences();
  static bool AnyPlaying();
};

}  // namespace engine
