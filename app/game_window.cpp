#include "app/game_window.h"

#include <array>

#include "engine/app/application.h"
#include "engine/backend/sdl/window_runtime.h"
#include "engine/scene/pointer_handlers.h"
#include "engine/scene/scene_object.h"
#include "engine/time/game_time.h"
#include "engine/ui/slider.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"
#include "game/screens/compendium/compendium_ui.h"
#include "game/screens/dialogs/exit_game_window.h"
#include "game/screens/interface_style.h"
#include "game/screens/play/zoom_slider.h"
#include "game/screens/rotater.h"
#include "game/screens/screen_keys.h"
#include "game/screens/ui_manager.h"
#include "game/screens/windows/game_ui_window.h"

namespace {

using State = UIManager::State;

// The menus sit on a warm, light gradient; play on a deep, cool one that makes designs pop.
constexpr glm::vec3 kMenuTop = InterfaceStyle::kMenuTop;
constexpr glm::vec3 kMenuBottom = InterfaceStyle::kMenuBottom;
constexpr glm::vec3 kPlayTop = InterfaceStyle::kPlayTop;
constexpr glm::vec3 kPlayBottom = InterfaceStyle::kPlayBottom;

void AskToLeave() {
  ExitGameWindow* exit = ExitGameWindow::Instance();
  if (!exit) {
    engine::Application::Quit();
    return;
  }
  if (exit->IsShown()) return;
  UIManager::ShowUIAsync(exit, [](bool leave) {
    if (leave) engine::Application::Quit();
  });
}

}  // namespace

GameWindow::GameWindow(engine::sdl::WindowRuntime& runtime) : runtime_(runtime) {
  back_ = runtime.input().onBack.Add([this] { Back(); });
  confirm_ = runtime.input().onConfirm.Add([] { ScreenKeys::Confirm(); });
  focus_ = runtime.input().onFocusStep.Add([](int step) { ScreenKeys::MoveFocus(step); });
  close_ = runtime.input().onCloseRequested.Add([this] { CloseRequested(); });
  // The system ending the program does not wait for the exit question; the store is written on
  // the way out.
  quit_ = runtime.input().onQuitRequested.Add([] { engine::Application::Quit(); });
  zoom_ = runtime.input().onZoom.Add([this](float step) { Zoom(step); });
  steps_ = runtime.input().onStepSideways.Add([](int direction) { StepSideways(direction); });
  runtime.SetNextChange([] { return SecondsUntilViewChanges(); });
  runtime.SetAfterTick([this] { AfterTick(); });
}

float GameWindow::SecondsUntilViewChanges() {
  // A reward cube spinning in the treasure chest moves every frame.
  if (Rotater::AnySpinning()) return 0.0f;
  const Game* game = Game::current();
  if (!game || UIManager::GetState() != State::gameInProgress)
    return engine::sdl::WindowRuntime::kNoChange;
  return game->SecondsUntilShownChange();
}

void GameWindow::BeforeTick() {
  if (wheelHolds_ && engine::Time::unscaledTime() - lastWheel_ >= kWheelRelease) ReleaseWheelHold();
}

void GameWindow::AfterTick() {
  std::array<const engine::SceneObject*, engine::sdl::SceneRenderer::kMaxHighlighted> selected{};
  std::size_t count = 0;
  const Game* game = Game::current();
  if (const GameBlock* block = game ? game->gameBlock() : nullptr) {
    for (const Cube* cube : block->selectedCubes)
      if (count < selected.size()) selected[count++] = &cube->sceneObject();
  }
  runtime_.scene().SetHighlighted({selected.data(), count});

  // The compendium is reached from the main menu only and stands on its colours. Chosen after
  // the tick, so that the very first frame already stands on its own screen's colours.
  const State now = UIManager::GetState();
  const bool menu = (now == State::mainMenu && !game) || now == State::compendium;
  runtime_.scene().SetBackground(menu ? kMenuTop : kPlayTop, menu ? kMenuBottom : kPlayBottom);
}

void GameWindow::Back() {
  ScreenKeys::Back();
}

void GameWindow::StepSideways(int direction) {
  CompendiumUI::StepPage(direction);
}

void GameWindow::CloseRequested() {
  AskToLeave();
}

void GameWindow::Zoom(float step) {
  ZoomSlider* zoom = ZoomSlider::Instance();
  if (!Game::current() || !zoom || !zoom->isActiveAndEnabled()) return;
  // A window over the block holds its zoom, as it holds its turning and its taps.
  if (GameUIWindow::AnyCovering()) return;
  engine::Slider* slider = zoom->sceneObject().GetComponent<engine::Slider>();
  if (!slider || !slider->IsInteractable()) return;
  // Held as a finger would hold it: the block follows at once and does not turn meanwhile.
  if (!ZoomSlider::zooming()) {
    zoom->OnPointerDown(engine::PointerEventData{});
    wheelHolds_ = true;
  }
  slider->SetValue(slider->value() + step * (slider->maxValue() - slider->minValue()));
  lastWheel_ = engine::Time::unscaledTime();
}

void GameWindow::ReleaseWheelHold() {
  wheelHolds_ = false;
  ZoomSlider* zoom = ZoomSlider::Instance();
  if (zoom && ZoomSlider::zooming()) zoom->OnPointerUp(engine::PointerEventData{});
}
