#pragma once
// A control that acts when clicked: a press and release over it while it is interactable, by
// a press no gesture took for its own.

#include "engine/core/event.h"
#include "engine/scene/pointer_handlers.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<Button> onClick;

  void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace engine
