#include "game/screens/game_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/screens/ui_manager.h"

void GameUI::OnCreate() {
  canvasGroup = sceneObject().AddComponent<engine::CanvasGroup>();
  canvas = sceneObject().GetComponent<engine::Canvas>();
  UIManager::RegisterUI(this);
  HideThisUI();
}

void GameUI::DoShowActions(std::function<void()> callback) {
  if (callback) callback();
}

void GameUI::ShowThisUI(int sortOrder) {
  if (canvasGroup) canvasGroup->SetInteractable(true);
  sceneObject().SetActive(true);
  if (canvas) canvas->SetSortingOrder(sortOrder);
  if (!autoShowAttachedObjects) return;
  for (const auto& attached : attachedSceneObjects)
    if (attached) attached->SetActive(true);
}

void GameUI::HideThisUI() {
  sceneObject().SetActive(false);
  for (const auto& attached : attachedSceneObjects)
    if (attached) attached->SetActive(false);
}
