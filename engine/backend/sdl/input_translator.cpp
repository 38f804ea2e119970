/*
 * Handle takes one SDL event at a time and either queues a pointer event or raises one of the
 * class's own events. Places are converted with the sizes SetViewport last stored. The mouse goes
 * out as pointer 0; fingers go through FingerDown, FingerMove and FingerUp, which share a table
 * where a finger's slot is its pointer id. Slots 0 and 1 are also the pinch pair, and pinching_
 * decides whether their movement zooms or moves a pointer.
 */
#include "engine/backend/sdl/input_translator.h"

#include <SDL.h>

#include <cmath>

namespace engine::sdl {
namespace {
constexpr glm::vec2 kOutsideTheWindow{-1.0f, -1.0f};
}  // namespace

// Both sizes are used as divisors, so a zero side, or a smaller one, is raised to 1.
void InputTranslator::SetViewport(glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  windowSize_ = glm::max(glm::vec2(windowSize), glm::vec2(1.0f));
  drawableSize_ = glm::max(glm::vec2(drawableSize), glm::vec2(1.0f));
}

// In a 640x360 window drawn at 1280x720, the point (100, 60) becomes (200, 600): y is flipped in
// window points, then scaled.
glm::vec2 InputTranslator::FromWindowPoint(glm::vec2 windowPoint) const {
  const glm::vec2 scale = drawableSize_ / windowSize_;
  return {windowPoint.x * scale.x, (windowSize_.y - windowPoint.y) * scale.y};
}

// Rounds to whole points, so the way back can be a pixel off: at twice the density x 401 gives
// 201, which returns as 402.
glm::ivec2 InputTranslator::ToWindowPoint(glm::vec2 drawablePixel) const {
  const glm::vec2 scale = windowSize_ / drawableSize_;
  return {static_cast<int>(std::lround(drawablePixel.x * scale.x)),
          static_cast<int>(std::lround(windowSize_.y - drawablePixel.y * scale.y))};
}

// Also true for input that is swallowed, such as a right click or a key without an action. Window
// events other than close return false, even the leave acted on here, so the caller can still
// respond to them.
bool InputTranslator::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Made up from a finger: the finger events carry it already.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          (onlySynthetic_ && event.button.which != kSyntheticMouse))
        return true;
      const glm::vec2 at = FromWindowPoint({event.button.x, event.button.y});
      mouseHeld_ = event.type == SDL_MOUSEBUTTONDOWN;
      if (event.type == SDL_MOUSEBUTTONDOWN)
        PointerInput::QueuePress(at, 0);
      else
        PointerInput::QueueRelease(at, 0);
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID ||
          (onlySynthetic_ && event.motion.which != kSyntheticMouse))
        return true;
      PointerInput::QueueMove(FromWindowPoint({event.motion.x, event.motion.y}), 0);
      return true;
    case SDL_MOUSEWHEEL: {
      float notches = event.wheel.preciseY;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches != 0.0f) onZoom.Raise(notches * kWheelStep);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger places are fractions of the window, y down.
      const glm::vec2 at{event.tfinger.x * drawableSize_.x,
                         (1.0f - event.tfinger.y) * drawableSize_.y};
      const auto id = static_cast<std::int64_t>(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN)
        FingerDown(id, at);
      else if (event.type == SDL_FINGERMOTION)
        FingerMove(id, at);
      else
        FingerUp(id, at);
      return true;
    }
    case SDL_KEYDOWN: {
      if (event.key.repeat) return true;
      const SDL_Keycode key = event.key.keysym.sym;
      if (key == SDLK_ESCAPE || key == SDLK_AC_BACK)
        onBack.Raise();
      else if (key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE)
        onConfirm.Raise();
      else if (key == SDLK_TAB)
        onFocusStep.Raise((event.key.keysym.mod & KMOD_SHIFT) != 0 ? -1 : 1);
      else if (key == SDLK_LEFT)
        onStepSideways.Raise(-1);
      else if (key == SDLK_RIGHT)
        onStepSideways.Raise(1);
      else if (key == SDLK_F11)
        onToggleFullscreen.Raise();
      return true;
    }
    case SDL_QUIT:
      onQuitRequested.Raise();
      return true;
    case SDL_WINDOWEVENT:
      // A hovering mouse that leaves the window leaves whatever it was over; a held one keeps
      // its drag where it was.
      if (event.window.event == SDL_WINDOWEVENT_LEAVE && !mouseHeld_ && !onlySynthetic_)
        PointerInput::QueueMove(kOutsideTheWindow, 0);
      if (event.window.event != SDL_WINDOWEVENT_CLOSE) return false;
      onCloseRequested.Raise();
      return true;
    default:
      return false;
  }
}

// A lifted finger's id stays in its slot, so the down flag has to be checked too. The -1 makes
// moves and lifts of a finger that got no slot do nothing.
int InputTranslator::SlotOf(std::int64_t id) const {
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i].down && fingers_[i].id == id) return static_cast<int>(i);
  return -1;
}

float InputTranslator::PinchDistance() const {
  return glm::distance(fingers_[0].position, fingers_[1].position);
}

void InputTranslator::FingerDown(std::int64_t id, glm::vec2 position) {
  if (SlotOf(id) >= 0) return;
  int slot = -1;
  for (std::size_t i = 0; i < fingers_.size() && slot < 0; ++i)
    if (!fingers_[i].down) slot = static_cast<int>(i);
  if (slot < 0) return;
  fingers_[slot] = {true, id, position, false, false};
  // Only a finger landing in slot 1 starts a pinch. It is left unforwarded, so its lift queues no
  // release for a press that was never sent.
  if (slot == 1 && fingers_[0].down && !pinching_) {
    pinching_ = true;
    pinchDistance_ = PinchDistance();
    // Moving on after the pinch would jump by all the pinch's movement at once.
    fingers_[0].still = true;
    return;
  }
  // A further finger during a pinch keeps its slot but stays silent until it lifts, even if the
  // pinch ends first.
  if (pinching_) return;
  fingers_[slot].forwarded = true;
  PointerInput::QueuePress(position, slot);
}

void InputTranslator::FingerMove(std::int64_t id, glm::vec2 position) {
  const int slot = SlotOf(id);
  if (slot < 0) return;
  fingers_[slot].position = position;
  if (pinching_ && slot <= 1) {
    const float distance = PinchDistance();
    const float diagonal = glm::length(drawableSize_);
    // Each step is measured from the last move, so the steps add up to the whole change. On a
    // 1280x720 drawable, going from 256 to 384 pixels apart zooms by 128 / 1469 * 1.5, about 0.13.
    onZoom.Raise((distance - pinchDistance_) / diagonal * kPinchGain);
    pinchDistance_ = distance;
    return;
  }
  if (fingers_[slot].forwarded && !fingers_[slot].still) PointerInput::QueueMove(position, slot);
}

void InputTranslator::FingerUp(std::int64_t id, glm::vec2 position) {
  const int slot = SlotOf(id);
  if (slot < 0) return;
  Finger& finger = fingers_[slot];
  finger.down = false;
  finger.position = position;
  // A press that reached the runtime must be ended there, pinch or not.
  if (finger.forwarded) PointerInput::QueueRelease(position, slot);
  // Either finger of the pair ends the pinch; a third one lifting does not.
  if (slot <= 1) pinching_ = false;
}

}  // namespace engine::sdl
