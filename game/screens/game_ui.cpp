/*
 * Shows and hides a screen together with its attached objects, letting a WindowMotion play the
 * exit where there is one. During that exit the scene object stays active while IsShown already
 * answers false, and HideAtOnce ends it.
 */
#include "game/screens/game_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/screens/screen_keys.h"
#include "game/screens/ui_manager.h"
#include "game/screens/windows/window_motion.h"

void GameUI::OnCreate() {
  canvasGroup = sceneObject().AddComponent<engine::CanvasGroup>();
  canvas = sceneObject().GetComponent<engine::Canvas>();
  UIManager::RegisterUI(this);
  HideAtOnce();
}

void GameUI::DoShowActions(std::function<void()> callback) {
  if (callback) callback();
}

void GameUI::ShowThisUI(int sortOrder) {
  // The focus belongs to the screen on top, which this changes.
  ScreenKeys::DropFocus();
  if (canvasGroup) {
    canvasGroup->SetInteractable(true);
    canvasGroup->SetBlocksRaycasts(true);
  }
  // A screen shown again during its exit must reopen, or the pending close would still hide it.
  if (auto* motion = sceneObject().GetComponentInChildren<WindowMotion>();
      motion && motion->closing())
    motion->Reopen();
  sceneObject().SetActive(true);
  if (canvas) canvas->SetSortingOrder(sortOrder);
  if (!autoShowAttachedObjects) return;
  for (const auto& attached : attachedSceneObjects)
    if (attached) attached->SetActive(true);
}

void GameUI::HideThisUI() {
  ScreenKeys::DropFocus();
  // An inactive screen cannot play an exit, so it is hidden at once.
  auto* motion = sceneObject().activeInHierarchy()
                     ? sceneObject().GetComponentInChildren<WindowMotion>()
                     : nullptr;
  if (!motion || !motion->isActiveAndEnabled()) {
    HideAtOnce();
    return;
  }
  for (const auto& attached : attachedSceneObjects)
    if (attached) attached->SetActive(false);
  // A second hide during the exit leaves the running close and its callback alone.
  if (motion->closing()) return;
  // What lies under a closing window takes the pointer at once.
  if (canvasGroup) {
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(false);
  }
  // The screen can be destroyed before the exit ends, hence the checked Ref.
  const engine::Ref<GameUI> self(this);
  motion->Close([self] {
    if (GameUI* ui = self.Get()) ui->HideAtOnce();
  });
}

bool GameUI::IsShown() const {
  if (!sceneObject().activeInHierarchy()) return false;
  const auto* motion = sceneObject().GetComponentInChildren<WindowMotion>();
  return !motion || !motion->closing();
}

void GameUI::HideAtOnce() {
  sceneObject().SetActive(false);
  for (const auto& attached : attachedSceneObjects)
    if (attached) attached->SetActive(false);
}
