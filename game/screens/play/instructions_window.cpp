/*
 * Registers itself as the screen of the instructions state and fills its two texts from the
 * current game's type each time its show actions run.
 */
#include "game/screens/play/instructions_window.h"

#include "engine/ui/text.h"
#include "game/common/string_extensions.h"
#include "game/rules/game.h"
#include "game/rules/game_type.h"
#include "game/screens/ui_manager.h"

void InstructionsWindow::OnCreate() {
  GameUIWindow::OnCreate();
  Instance() = this;
  UIManager::SetStateScreen(UIManager::State::instructions, this);
}

void InstructionsWindow::OnDestroy() {
  // Only the window still holding the slot empties it, so destroying an older one leaves its
  // successor registered.
  if (Instance() == this) Instance() = nullptr;
}

void InstructionsWindow::DoShowActions(std::function<void()> callback) {
  // Runs before the early return below, so the caller is answered even when there is no game to
  // describe.
  if (callback) callback();
  const Game* game = Game::current();
  const GameType* type = game ? game->gameType() : nullptr;
  if (!type) return;
  if (engine::Text* name = gameNameText.Get())
    name->SetText(StringExtensions::SplitCamelCase(type->name));
  if (engine::Text* text = instructionsText.Get()) text->SetText(type->instructions);
}

void InstructionsWindow::Close() {
  if (Game::current()) UIManager::SetState(UIManager::State::gameInProgress);
  UIManager::HideUI(this);
}

void InstructionsWindow::Back() {
  Close();
}
