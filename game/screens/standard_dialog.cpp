#include "game/screens/standard_dialog.h"

#include <cstdint>
#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/time/game_time.h"

namespace Velmor::StandardDialog {

void StandardDialog::OnStart() {
  sceneObject().SetActive(false);
}

void StandardDialog::Show(std::function<void(bool)> onAnswer) {
  sceneObject().SetActive(true);
  callback = std::move(onAnswer);
}

void StandardDialog::Okay() {
  result = true;
  StartTask(Hide());
}

void StandardDialog::Cancel() {
  result = false;
  StartTask(Hide());
}

engine::Task StandardDialog::Hide() {
  // Counted in frames rather than awaiting NextFrame: a task started from a click (the input
  // step) would otherwise resume in the task step of that very frame.
  const std::uint64_t clickFrame = engine::Time::frameCount();
  co_await engine::WaitUntil([clickFrame] { return engine::Time::frameCount() > clickFrame; });
  // Deactivating stops this component's tasks; this one runs on until it returns.
  sceneObject().SetActive(false);
  if (const std::function<void(bool)> answer = callback) answer(result);
}

}  // namespace Velmor::StandardDialog
