#pragma once
// The scene's dialogs as the player sees them: a dimmed backdrop that keeps taps from the
// screens beneath, a card with the question and two answer buttons. Each builder returns the
// dialog's component, already created (and, for the windows, registered and hidden).
//
// Button objects carry unique names so that they can be found in the scene:
//   message dialog      "MessageDialogYes" / "MessageDialogNo", label "MessageDialogText"
//   exit window         "ExitGameYes" / "ExitGameNo"
//   insufficient funds  "InsufficientFundsOkay"
//   standard dialog     "StandardDialogOkay" / "StandardDialogCancel"

#include "game/screens/dialogs/exit_game_window.h"
#include "game/screens/dialogs/insufficient_funds_window.h"
#include "game/screens/dialogs/message_dialog_window.h"
#include "game/screens/dialogs/standard_dialog.h"

MessageDialogWindow* BuildMessageDialogWindow();
ExitGameWindow* BuildExitGameWindow();
InsufficientFundsWindow* BuildInsufficientFundsWindow();
Velmor::StandardDialog::StandardDialog* BuildStandardDialog();
