/*
 * Queues raw pointer events and, once per frame, replays them in order against a small record for
 * each pointer id. A press looks for the interface graphic or world box under it and fixes the
 * target that later drags and the release go to; a move with nothing held drives hover instead.
 * Handlers hear an event before the gesture recognisers do, and what the recognisers answer to a
 * move is kept on the pointer and handed to later handlers. The polling calls read the same
 * records.
 */
#include "engine/input/pointer_input.h"

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/gestures.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/near_cut.h"
#include "engine/scene/pointer_handlers.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {

struct PointerState {
  bool held = false;
  // This and releasedThisFrame last until the next delivery starts. A press and release delivered
  // together leave both true with held already false.
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  Ref<SceneObject> pressTarget;
  // Set by the first movement at which a recogniser began, and kept until the next press.
  bool gestureRecognized = false;
  // The interface element a mouse hovers over (the one that heard enter), if any.
  Ref<SceneObject> hoverTarget;
};

struct State {
  State() { queue.reserve(64); }
  std::vector<RawPointerEvent> queue;
  std::array<PointerState, PointerInput::kMaxPointers> pointers;
  GraphicRaycaster raycaster;
};

// The runtime's pointers and their queued events.
State& state() {
  return Runtime::Current().Get<State>();
}

bool IsValidId(int pointerId) {
  return pointerId >= 0 && pointerId < PointerInput::kMaxPointers;
}

// Disabled components do not count, so an object whose only handler is switched off is passed over
// in favour of a parent.
template <class Handler>
bool HasHandler(const SceneObject& object) {
  for (const auto& component : object.components())
    if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return true;
  return false;
}

// Enter and exit handlers are left out on purpose of the test: an object that only hears hover
// does not become a press target, and the search goes on to its parents.
SceneObject* HandlerTargetFrom(SceneObject* hit) {
  for (SceneObject* o = hit; o; o = o->parent()) {
    if (HasHandler<IPointerDownHandler>(*o) || HasHandler<IPointerUpHandler>(*o) ||
        HasHandler<IPointerClickHandler>(*o) || HasHandler<IDragHandler>(*o))
      return o;
  }
  return nullptr;
}

// The nearest object from the interface element at `point` up that hears enter or exit.
SceneObject* HoverTargetAt(glm::vec2 point);

// Calls every live `Handler` on `target`. Indexed, because a handler may add components.
template <class Handler, class Call>
void Dispatch(SceneObject* target, Call call) {
  if (!target) return;
  const auto& components = target->components();
  // Taken before the loop, so components added by a handler do not hear this event; the second
  // bound in the loop covers a list that has become shorter.
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    Component* component = components[i].get();
    if (!component->isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(component)) call(*handler);
  }
}

Graphic* UiHit(glm::vec2 point) {
  return state().raycaster.Raycast(point);
}

// A cube faded out by the near plane is not there for the pointer either.
bool NotCutAway(const BoxCollider& collider, const void* camera) {
  return NearCut::IsPickable(*static_cast<const Camera*>(camera), collider);
}

SceneObject* WorldHit(glm::vec2 point) {
  const Camera* camera = Camera::main();
  if (!camera) return nullptr;
  RaycastHit hit;
  // The camera is passed a second time as the untyped argument that NotCutAway casts back, so the
  // two must stay the same type.
  if (!Physics::Raycast(camera->ScreenPointToRay(point), hit,
                        std::numeric_limits<float>::infinity(), &NotCutAway, camera) ||
      !hit.collider)
    return nullptr;
  return &hit.collider->sceneObject();
}

// The control is looked for upwards, so pressing a graphic nested inside a button counts as
// pressing the button. A control that is not interactable answers false, which leaves the press
// free to become a pan.
bool IsInteractableControl(const Graphic& graphic) {
  const Selectable* control = graphic.sceneObject().GetComponentInParent<Selectable>();
  return control && control->IsInteractable();
}

void Press(PointerState& p, const RawPointerEvent& e) {
  Graphic* graphic = UiHit(e.position);
  SceneObject* hit = graphic ? &graphic->sceneObject() : WorldHit(e.position);
  SceneObject* target = HandlerTargetFrom(hit);
  // The record is filled in before any handler runs, so a handler that polls PointerInput already
  // sees this press.
  p.held = true;
  p.pressedThisFrame = true;
  p.position = e.position;
  p.pressPosition = e.position;
  p.pressTarget = target;
  p.gestureRecognized = false;
  const PointerEventData data{e.position, e.position, glm::vec2(0.0f), e.pointerId, target};
  Dispatch<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  Gestures::DeliverPress(e.pointerId, e.position, graphic && IsInteractableControl(*graphic));
}

SceneObject* HoverTargetAt(glm::vec2 point) {
  Graphic* graphic = UiHit(point);
  for (SceneObject* o = graphic ? &graphic->sceneObject() : nullptr; o; o = o->parent()) {
    if (HasHandler<IPointerEnterHandler>(*o) || HasHandler<IPointerExitHandler>(*o)) return o;
  }
  return nullptr;
}

// A mouse moving with no button down: exit from what it leaves, enter into what it reaches.
void Hover(PointerState& p, const RawPointerEvent& e, glm::vec2 delta) {
  SceneObject* now = HoverTargetAt(e.position);
  SceneObject* before = p.hoverTarget.Get();
  // Switched off since it heard enter: it has put its look back already.
  if (before && !before->activeInHierarchy()) before = nullptr;
  if (now == before) {
    // Nothing is hovered now, but the reference may still name an object that was switched off;
    // drop it so that it gets no exit later if it is switched on again.
    if (!now) p.hoverTarget.Reset();
    return;
  }
  const PointerEventData data{e.position, e.position, delta, e.pointerId, nullptr};
  // Stored before the handlers run, and exit goes out before enter, so the old element is told to
  // let go before the new one reacts.
  p.hoverTarget = now;
  Dispatch<IPointerExitHandler>(before, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  Dispatch<IPointerEnterHandler>(now, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void Move(PointerState& p, const RawPointerEvent& e) {
  // Must be worked out before the stored position is overwritten on the next line.
  const glm::vec2 delta = e.position - p.position;
  p.position = e.position;
  if (!p.held) {
    Hover(p, e, delta);
    return;
  }
  SceneObject* target = p.pressTarget.Get();
  // The flag here comes from earlier movements: the drag that makes a recogniser begin still
  // carries false, and the one after it carries true.
  const PointerEventData data{e.position,  p.pressPosition, delta,
                              e.pointerId, target,          p.gestureRecognized};
  Dispatch<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(data); });
  // Only ever raised here. DeliverMove is true just for the movement where a gesture begins, so
  // assigning its result would lose the flag on the next move.
  if (Gestures::DeliverMove(e.pointerId, e.position)) p.gestureRecognized = true;
}

void Release(PointerState& p, const RawPointerEvent& e) {
  // A release without a press is dropped whole: no up, no click, and nothing for the recognisers.
  if (!p.held) return;
  const glm::vec2 delta = e.position - p.position;
  p.held = false;
  p.releasedThisFrame = true;
  p.position = e.position;
  SceneObject* target = p.pressTarget.Get();
  p.pressTarget.Reset();
  // Up and click share this data. The click is sent even after a recognised gesture, so a handler
  // that must tell a swipe from a tap has to read the flag.
  const PointerEventData data{e.position,  p.pressPosition, delta,
                              e.pointerId, target,          p.gestureRecognized};
  Dispatch<IPointerUpHandler>(target, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // The up handlers may have moved things; the click asks afresh what is under the pointer.
  if (target && PointerInput::PressTargetUnder(e.position) == target)
    Dispatch<IPointerClickHandler>(target,
                                   [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  // Comes after up and click, so a pan's completion event runs when the pressed object has already
  // heard both.
  Gestures::DeliverRelease(e.pointerId, e.position);
}

}  // namespace

void PointerInput::Install() {
  World::SetInputHook(&PointerInput::DeliverQueued);
  state();  // made with the backend, not in the first frame that delivers input
}

void PointerInput::Queue(const RawPointerEvent& event) {
  // DeliverQueued indexes the pointer array with this id unchecked, so bad ids have to be stopped
  // here.
  if (!IsValidId(event.pointerId)) {
    Log::Warning("Pointer event with id " + std::to_string(event.pointerId) + " dropped");
    return;
  }
  state().queue.push_back(event);
}

SceneObject* PointerInput::ObjectUnder(glm::vec2 screenPoint) {
  // Looks in the same order as Press, interface first and then world. Release compares the two
  // results to decide on a click, so they have to agree.
  if (Graphic* graphic = UiHit(screenPoint)) return &graphic->sceneObject();
  return WorldHit(screenPoint);
}

SceneObject* PointerInput::PressTargetUnder(glm::vec2 screenPoint) {
  return HandlerTargetFrom(ObjectUnder(screenPoint));
}

bool PointerInput::IsOverInteractableUi(glm::vec2 screenPoint) {
  const Graphic* graphic = UiHit(screenPoint);
  return graphic && IsInteractableControl(*graphic);
}

bool PointerInput::IsHeld(int pointerId) {
  return IsValidId(pointerId) && state().pointers[pointerId].held;
}

glm::vec2 PointerInput::Position(int pointerId) {
  return IsValidId(pointerId) ? state().pointers[pointerId].position : glm::vec2(0.0f);
}

bool PointerInput::WasPressedThisFrame(int pointerId) {
  return IsValidId(pointerId) && state().pointers[pointerId].pressedThisFrame;
}

bool PointerInput::WasReleasedThisFrame(int pointerId) {
  return IsValidId(pointerId) && state().pointers[pointerId].releasedThisFrame;
}

void PointerInput::DeliverQueued(float) {
  State& s = state();
  // Done even when the queue is empty, otherwise last frame's press would still read as new.
  for (PointerState& p : s.pointers) p.pressedThisFrame = p.releasedThisFrame = false;
  // Indexed: a handler may queue further events (a synthetic release, say); they follow.
  for (std::size_t i = 0; i < s.queue.size(); ++i) {
    // Copied, not referenced, because a handler that queues an event may make the vector
    // reallocate.
    const RawPointerEvent e = s.queue[i];
    PointerState& p = s.pointers[e.pointerId];
    switch (e.action) {
      case PointerAction::Press:
        // A second press without a release between them first ends the old one at its last known
        // position, so the old target hears up before the new one hears down.
        if (p.held) Release(p, {PointerAction::Release, p.position, e.pointerId});
        Press(p, e);
        break;
      case PointerAction::Move:
        Move(p, e);
        break;
      case PointerAction::Release:
        Release(p, e);
        break;
    }
  }
  s.queue.clear();
}

}  // namespace engine
