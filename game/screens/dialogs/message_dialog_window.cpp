/*
 * Holds one question and one answer callback for the live dialog: callers fill in both, and Close
 * hides the window before it reports yes or no, with Back reporting no.
 */
#include "game/screens/dialogs/message_dialog_window.h"

#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/screens/ui_manager.h"

bool MessageDialogWindow::IsShowing() {
  // An empty slot, as OnDestroy leaves it, counts as not showing.
  const MessageDialogWindow* live = Instance();
  return live && live->IsShown();
}

void MessageDialogWindow::OnCreate() {
  GameUIWindow::OnCreate();
  Instance() = this;
}

void MessageDialogWindow::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}

void MessageDialogWindow::SetMessage(std::string_view message) {
  if (engine::Text* label = messageText.Get()) label->SetText(message);
}

void MessageDialogWindow::SetResultCallback(std::function<void(bool)> callback) {
  resultCallback = std::move(callback);
}

void MessageDialogWindow::Close(bool result) {
  // Hidden first, so that a callback which shows this window again is not undone by the hide.
  UIManager::HideUI(this);
  // A copy: the answer may well ask the next question, replacing the stored callback.
  if (const std::function<void(bool)> callback = resultCallback) callback(result);
}

void MessageDialogWindow::Back() {
  Close(false);
}
