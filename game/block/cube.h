#pragma once
// One cube of the game: one instance of one design. It knows its family and member index and
// derives from them what the game asks about a design; it turns a press and release without a
// drag into a tap (a release within kTapSlop of its press, by a press that did not turn the
// block) and reports it (OnClicked: the game decides what it means), pulses while selected,
// shakes when it was half of a wrong pair, flies in when a block assembles, turns over when a
// face-down game shows or hides its design, and asks for its disintegration effect when matched
// (Disintegrating: the effects listen).

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/pointer_handlers.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/sprite.h"

class Family;

class Cube : public engine::Component,
             public engine::IPointerDownHandler,
             public engine::IPointerUpHandler {
 public:
  // A release farther than this from its press is a drag of the block, not a tap.
  static constexpr float kTapSlop = 50;
  static constexpr float kAssembleRadius = 16;
  // A turn over is quick interface-like motion: long enough to read as a turn, short enough
  // that the design is there by the time the eye lands on it.
  static constexpr float kTurnDuration = 0.3f;
  // A wrong pair's shake: a few quick sways across the screen that die away, small against the
  // cube (a fraction of its width) so that it stays in its place and nudges no neighbour, and a
  // soft red flash over it that fades with them.
  static constexpr float kShakeDuration = 0.4f;
  static constexpr float kShakeSwings = 3;
  static constexpr float kShakeAmplitude = 0.12f;
  // The warning colour (#FF4D6D), at most half over the design, which stays readable.
  static constexpr glm::vec3 kFlashColor{1.0f, 0.302f, 0.427f};
  static constexpr float kFlashStrength = 0.5f;

  static inline engine::Event<Cube, Cube*> OnClicked;
  // Raised as the cube breaks up, while it still stands where it was.
  static inline engine::Event<Cube, Cube*> Disintegrating;

  // A cube has no OnTick, so the tick loop passes its block's hundreds by; a cube that comes to
  // need one drops this call.
  Cube() { NeverTicks(); }

  engine::Ref<Family> family;
  int familyMemberIndex = 0;
  glm::vec2 startMousePos{0.0f};

  int textureIndex() const;
  engine::Sprite Icon() const;
  float scoreBonus() const;
  int CoinCost() const;
  int FragmentCost() const;

  bool Matches(const Cube& otherCube) const;
  // Tells OnClicked's listeners that this cube was tapped.
  void ReportTap();
  void StartPulse();
  void StopPulse();
  void DoAssembleAnimation(float duration = 2.0f, engine::Ease ease = engine::Ease::OutBounce);
  // Still on its way to its place in the block.
  bool IsFlyingIn() const { return assembleScale_.IsPlaying(); }
  void Disintegrate();
  // Sways the cube from side to side as the player sees it, flashing red, and brings it back to
  // where it stands: a wrong pair told without a sound. A shake started while one runs starts over
  // from the same place; a fly-in still under way is finished first, so the two never fight.
  void Shake();
  // Ends a shake at once, the cube back where it stood and unflashed (given back to the pool).
  // Whoever finishes the transform's tweens (Tweens::Kill(&transform(), true)) ends it the same
  // way.
  void StopShaking();
  bool IsShaking() const { return shake_.IsActive(); }
  // Turns the cube over: a half turn about its own vertical axis, eased out. The caller changes
  // the look (every face shows the same one, so any side may face the player). A turn started
  // while one runs goes on from where that one stands to the next half turn.
  void TurnOver();
  // Ends a turn at once and puts the cube back upright (given back to the pool).
  void StopTurning();
  bool IsTurning() const { return turn_.IsActive(); }

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;

 protected:
  void OnCreate() override;

 private:
  engine::Tween pulse_;
  void SetTurnDegrees(float degrees);

  void SetShakeProgress(float progress);
  void SetFlash(float progress);

  // The flight of the fly-in, which a shake cuts short.
  engine::Tween assembleMove_;
  // The growth of the fly-in, which a selection cuts short.
  engine::Tween assembleScale_;
  // The fly-in's settling turn, which a turn over cuts short.
  engine::Tween assembleTurn_;
  engine::Tween turn_;
  float turnDegrees_ = 0;
  // Where the running turn ends, in degrees about the vertical axis.
  float turnTarget_ = 0;
  engine::Tween shake_;
  // Where the cube stands while it shakes, in its parent.
  glm::vec3 shakeRest_{0.0f};
  float shakeProgress_ = 0;
};
