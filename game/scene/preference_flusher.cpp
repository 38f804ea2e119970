#include "game/scene/preference_flusher.h"

#include "engine/app/application.h"
#include "engine/prefs/preference_store.h"

void PreferenceFlusher::OnCreate() {
  // Every lifecycle moment may be the last one the app sees.
  lifecycle_ = engine::Application::LifecycleChanged.Add(
      [](engine::LifecycleEvent) { engine::PreferenceStore::Flush(); });
}
