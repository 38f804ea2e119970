#pragma once
// The slider that sets how near the block stands. A game's new or rebuilt block is put at the
// variant's stored position; while the player holds the slider the block follows at once; the
// position is remembered per game variant only when the player lets go.

#include <string>

#include "engine/core/event.h"
#include "engine/core/instance_slot.h"
#include "engine/scene/component.h"
#include "engine/scene/pointer_handlers.h"
#include "game/block/game_block.h"

namespace engine {
class Slider;
}

class ZoomSlider : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler {
 public:
  static constexpr const char* kPrefsKeySuffix = "Zoom_Slider_Value";
  static constexpr float kDefaultValue = GameBlock::kDefaultZoom;

  static ZoomSlider*& Instance() { return engine::InstanceOf<ZoomSlider>(); }
  // True while the pointer is held down on the slider; the block does not turn meanwhile.
  static bool& zooming();

  engine::Slider* slider = nullptr;
  float prevValue = 0;

  // The current game variant's key: its leaderboard id followed by kPrefsKeySuffix.
  std::string prefsKey() const;

  // Puts the live slider at the stored position of the current variant.
  static void LoadZoomValue();
  // The live slider's value; kDefaultValue when there is none.
  static float value();

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;

 protected:
  void OnCreate() override;
  void OnTick() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Slider* FindSlider();
  void StoreValue();
  // Puts the current game's block at the stored zoom.
  static void ZoomTheNewBlock();

  engine::Subscription created_;
  engine::Subscription restarted_;
};
