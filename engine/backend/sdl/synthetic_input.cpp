/*
 * Builds SDL events for the mouse, the wheel, keys and the window's close button, and pushes them
 * into SDL's queue. Each call fills a zeroed event, stamps it with the window's id and returns
 * whether SDL queued it. Nothing is remembered between calls, so the caller must send a press, its
 * moves and its release in order.
 */
#include "engine/backend/sdl/synthetic_input.h"

#include <SDL.h>

#include <cmath>

#include "engine/backend/sdl/input_translator.h"

namespace engine::sdl {
namespace {

// SDL returns 1 when the event is queued, 0 when an event filter drops it and a negative number on
// error, so only 1 is success.
bool Push(SDL_Event& event) {
  return SDL_PushEvent(&event) == 1;
}

}  // namespace

bool SyntheticInput::Pointer(PointerAction action, glm::vec2 drawablePixel) const {
  const glm::ivec2 at = translator_.ToWindowPoint(drawablePixel);
  SDL_Event event{};
  if (action == PointerAction::Move) {
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId_;
    // This id marks the event as synthetic, which lets a reader of the queue tell it from a real
    // mouse.
    event.motion.which = InputTranslator::kSyntheticMouse;
    event.motion.x = at.x;
    event.motion.y = at.y;
    // A move reports the left button as held, whether or not a press was sent before it.
    event.motion.state = SDL_BUTTON_LMASK;
  } else {
    event.type = action == PointerAction::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = windowId_;
    event.button.which = InputTranslator::kSyntheticMouse;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = action == PointerAction::Press ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = at.x;
    event.button.y = at.y;
  }
  return Push(event);
}

bool SyntheticInput::Wheel(float notches) const {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.windowID = windowId_;
  // The whole-number field loses small turns, 0.4 becoming 0, while preciseY keeps the fraction.
  event.wheel.y = static_cast<Sint32>(std::lround(notches));
  event.wheel.preciseY = notches;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return Push(event);
}

// Sends only the key going down; no release follows.
bool SyntheticInput::Key(SyntheticKey key) const {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.windowID = windowId_;
  event.key.state = SDL_PRESSED;
  switch (key) {
    case SyntheticKey::Escape:
      event.key.keysym = {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 0};
      break;
    case SyntheticKey::F11:
      event.key.keysym = {SDL_SCANCODE_F11, SDLK_F11, 0, 0};
      break;
    case SyntheticKey::Left:
      event.key.keysym = {SDL_SCANCODE_LEFT, SDLK_LEFT, 0, 0};
      break;
    case SyntheticKey::Right:
      event.key.keysym = {SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, 0};
      break;
    case SyntheticKey::Return:
      event.key.keysym = {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 0};
      break;
    case SyntheticKey::KeypadEnter:
      event.key.keysym = {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, 0};
      break;
    case SyntheticKey::Space:
      event.key.keysym = {SDL_SCANCODE_SPACE, SDLK_SPACE, 0, 0};
      break;
    case SyntheticKey::Tab:
      event.key.keysym = {SDL_SCANCODE_TAB, SDLK_TAB, 0, 0};
      break;
    case SyntheticKey::ShiftTab:
      // The same key as Tab, told apart only by the modifier in the event; SDL's own keyboard
      // state does not change.
      event.key.keysym = {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, 0};
      break;
  }
  return Push(event);
}

// This only announces the request; the window stays open until whoever handles the event closes
// it.
bool SyntheticInput::Close() const {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = windowId_;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  return Push(event);
}

}  // namespace engine::sdl
