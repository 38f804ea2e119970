#include "game/scene/preference_flusher.h"

#include "engine/app/application.h"
#include "engine/prefs/preference_store.h"

void PreferenceFlusher::OnCreate() {
  // Every lifecycle moment may be the last one the app sees. Losing focus is no reason to stall
  // a frame, but after quitting, closing or suspending the process may be gone before a save
  // that is still on its way lands, so those wait for it.
  lifecycle_ = engine::Application::LifecycleChanged.Add([](engine::LifecycleEvent event) {
    engine::PreferenceStore::Flush();
    if (event != engine::LifecycleEvent::FocusLost) engine::PreferenceStore::WaitForWrites();
  });
}
