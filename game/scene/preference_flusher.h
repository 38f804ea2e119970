#pragma once
// Saves everything the preference store holds whenever the app may be leaving: at quit, when
// the window closes, when the app is suspended and when it loses focus. Some values are changed
// in memory only (a timed game's next limit, say) and wait for a later flush; this is the flush
// that is sure to come before the app goes.

#include "engine/core/event.h"
#include "engine/scene/component.h"

class PreferenceFlusher : public engine::Component {
 protected:
  void OnCreate() override;

 private:
  engine::Subscription lifecycle_;
};
