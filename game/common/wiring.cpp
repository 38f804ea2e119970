/*
 * Forwards each question or request to a hook held by the current runtime's Wiring. While a hook
 * is empty the answer is a quiet one: false, null, the signed-out services or no action. Hooks are
 * looked up at every call, so one set later takes effect from the next call.
 */
#include "game/common/wiring.h"

#include "engine/core/runtime.h"

Wiring& Wiring::Current() {
  return engine::Runtime::Current().Get<Wiring>();
}

bool Wiring::GameInProgress() {
  const Wiring& wiring = Current();
  return wiring.gameInProgress && wiring.gameInProgress();
}

bool Wiring::MessageShowing() {
  const Wiring& wiring = Current();
  return wiring.messageShowing && wiring.messageShowing();
}

bool Wiring::ClockHeld() {
  const Wiring& wiring = Current();
  return wiring.clockHeld && wiring.clockHeld();
}

bool Wiring::GameTypeDisplaysRegistered(const GameType* type) {
  const Wiring& wiring = Current();
  return wiring.gameTypeDisplaysRegistered && wiring.gameTypeDisplaysRegistered(type);
}

const FamilyLock* Wiring::FindFamilyLock(const std::string& name) {
  const Wiring& wiring = Current();
  return wiring.findFamilyLock ? wiring.findFamilyLock(name) : nullptr;
}

GameServices& Wiring::Services() {
  Wiring& wiring = Current();
  // The answer changes once services is set, so ask again rather than keep the reference.
  return wiring.services ? *wiring.services : wiring.signedOut_;
}

void Wiring::PlaySound(std::string_view clip, float volume) {
  if (const Wiring& wiring = Current(); wiring.playByName) wiring.playByName(clip, volume);
}

void Wiring::PlaySound(const Clip& clip, float volume) {
  // A null clip stops here, so the play hook is not called with one.
  if (const Wiring& wiring = Current(); wiring.play && clip) wiring.play(clip, volume);
}

Wiring::Clip Wiring::DefaultButtonClip() {
  const Wiring& wiring = Current();
  return wiring.defaultButtonClip ? wiring.defaultButtonClip() : nullptr;
}

void Wiring::AdvanceHouseAdverts() {
  if (const Wiring& wiring = Current(); wiring.advanceHouseAdverts) wiring.advanceHouseAdverts();
}
