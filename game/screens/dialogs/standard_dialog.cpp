#include "game/screens/dialogs/standard_dialog.h"

#include <utility>

#include "engine/scene/scene_object.h"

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
  // Started from a click in the input step, this still waits for the next frame: a task never
  // resumes in the frame that suspended it.
  co_await engine::NextFrame();
  // Deactivating stops this component's tasks; this one runs on until it returns.
  sceneObject().SetActive(false);
  if (const std::function<void(bool)> answer = callback) answer(result);
}

}  // namespace Velmor::StandardDialog
