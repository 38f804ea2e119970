#include "game/screens/save_problem_notice.h"

#include <string>

#include "engine/app/application.h"
#include "engine/core/user_data.h"
#include "engine/prefs/preference_store.h"
#include "game/screens/dialogs/message_dialog_window.h"
#include "game/screens/ui_manager.h"

void SaveProblemNotice::OnTick() {
  // Asked every frame until told: the store finds out at its first read, or when a save fails
  // later in the run. The question waits for the first screen (entering it puts every window
  // away) and while another question shows.
  if (told_ || UIManager::GetState() == UIManager::State::undefined ||
      MessageDialogWindow::IsShowing())
    return;
  MessageDialogWindow* dialog = MessageDialogWindow::Instance();
  if (!dialog || !engine::PreferenceStore::TakeCannotSaveNotice()) return;
  told_ = true;
  std::string message = kMessage;
  message.replace(message.find("%s"), 2,
                  engine::UserData::ForDisplay(engine::PreferenceStore::Folder()));
  dialog->SetMessage(message);
  UIManager::ShowUIAsync(dialog, [](bool playOn) {
    if (!playOn) engine::Application::Quit();
  });
}
