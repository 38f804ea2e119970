/*
 * Builds three yes-or-no style dialogs entirely in code, each as a small tree: a root with a
 * canvas and a half-transparent backdrop, a panel on it, and the buttons (with a label where there
 * is a question) on the panel. A builder makes this tree first, then adds the dialog's component
 * to the root and ties the two buttons to that component. The click handlers hold an engine::Ref
 * instead of a bare pointer, so a click that comes once the dialog is gone does nothing. The
 * pointer returned is the component on the root, and the caller's parent becomes the root's
 * parent.
 */
#include "game/screens/dialog_layouts.h"

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/screens/button_action.h"

namespace {

constexpr glm::vec2 kPanelSize{640.0f, 320.0f};
// Two of these fit side by side on the panel: 40 inset + 220 on each side takes 520 of the 640
// width and leaves a gap of 120 between them.
constexpr glm::vec2 kButtonSize{220.0f, 80.0f};
constexpr float kButtonInset = 40.0f;
constexpr glm::vec4 kBackdropColour{0.0f, 0.0f, 0.0f, 0.5f};
constexpr glm::vec4 kPanelColour{0.16f, 0.18f, 0.26f, 1.0f};
constexpr glm::vec4 kButtonColour{0.30f, 0.55f, 0.85f, 1.0f};
// The standard dialog has no screen manager to lift it above the screens when it shows.
constexpr int kStandardDialogSortOrder = 100;

// BuildStandardDialog fetches the canvas added here and uses it without a null check, so the root
// must keep one.
engine::SceneObject* CreateDialogRoot(std::string name, engine::SceneObject* parent) {
  engine::SceneObject* root = engine::SceneObject::Create(std::move(name), parent);
  root->AddComponent<engine::Canvas>();
  root->AddComponent<engine::Image>()->SetColor(kBackdropColour);
  return root;
}

engine::SceneObject* CreatePanel(engine::SceneObject* root) {
  engine::SceneObject* panel = engine::SceneObject::Create("Panel", root);
  auto* rect = panel->AddComponent<engine::RectTransform>();
  rect->SetSizeDelta(kPanelSize);
  panel->AddComponent<engine::Image>()->SetColor(kPanelColour);
  return panel;
}

engine::Text* CreateLabel(engine::SceneObject* parent, std::string name, std::string_view text,
                          float fontSize) {
  engine::SceneObject* object = engine::SceneObject::Create(std::move(name), parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  // The label takes the upper 60% of the panel, 192 of its 320 units. The buttons end at 40 + 80 =
  // 120 from the bottom, just below the 128 where this area starts; a taller button or a lower
  // anchor would make them overlap.
  rect->SetAnchors(glm::vec2(0.0f, 0.4f), glm::vec2(1.0f, 1.0f));
  // The anchors stretch with the panel, so a negative size is a margin: 640 - 40 = 600 wide and
  // 192 - 40 = 152 high.
  rect->SetSizeDelta(glm::vec2(-kButtonInset, -kButtonInset));
  auto* label = object->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  return label;
}

// `side` is 0 for the left button, 1 for the right.
engine::Button* CreateButton(engine::SceneObject* panel, std::string name, std::string_view text,
                             float side) {
  engine::SceneObject* object = engine::SceneObject::Create(std::move(name), panel);
  auto* rect = object->AddComponent<engine::RectTransform>();
  // Using `side` for both the anchor and the pivot lets one formula serve both corners. With 0 the
  // button runs from x = 40 to 260; with 1 it is measured back from the right edge, from 380 to
  // 600.
  rect->SetAnchors(glm::vec2(side, 0.0f), glm::vec2(side, 0.0f));
  rect->SetPivot(glm::vec2(side, 0.0f));
  rect->SetAnchoredPosition(glm::vec2(side == 0.0f ? kButtonInset : -kButtonInset, kButtonInset));
  rect->SetSizeDelta(kButtonSize);
  object->AddComponent<engine::Image>()->SetColor(kButtonColour);
  auto* button = object->AddComponent<engine::Button>();

  engine::SceneObject* caption = engine::SceneObject::Create("Label", object);
  auto* label = caption->AddComponent<engine::Text>();
  label->SetText(text);
  label->SetFontSize(28.0f);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  // The caption lies over the button's image, so it must not take the pointer itself.
  label->SetRaycastTarget(false);
  return button;
}

// Wires the answer buttons to a window's Close(result).
template <class Window>
void BindAnswers(engine::Button& yes, engine::Button& no, Window* window) {
  // The lambdas outlive this call, so each keeps its own copy of the reference and looks the
  // window up again at every click. Any Window type with a Close that accepts a bool will do.
  const engine::Ref<Window> target(window);
  ButtonAction::Bind(yes, [target] {
    if (Window* w = target.Get()) w->Close(true);
  });
  ButtonAction::Bind(no, [target] {
    if (Window* w = target.Get()) w->Close(false);
  });
}

}  // namespace

MessageDialogWindow* BuildMessageDialogWindow(engine::SceneObject* parent) {
  engine::SceneObject* root = CreateDialogRoot("MessageDialogWindow", parent);
  engine::SceneObject* panel = CreatePanel(root);
  engine::Text* message = CreateLabel(panel, "MessageDialogText", "", 32.0f);
  engine::Button* yes = CreateButton(panel, "MessageDialogYes", "Yes", 0.0f);
  engine::Button* no = CreateButton(panel, "MessageDialogNo", "No", 1.0f);

  auto* window = root->AddComponent<MessageDialogWindow>();
  // The label starts empty and the window needs this pointer to fill it. It can be set only after
  // AddComponent returns, so code that runs while the component is being added cannot count on it.
  window->messageText = message;
  BindAnswers(*yes, *no, window);
  return window;
}

ExitGameWindow* BuildExitGameWindow(engine::SceneObject* parent) {
  engine::SceneObject* root = CreateDialogRoot("ExitGameWindow", parent);
  engine::SceneObject* panel = CreatePanel(root);
  // The question never changes, so the label's pointer is not kept.
  CreateLabel(panel, "ExitGameText", "Quit the game?", 32.0f);
  engine::Button* yes = CreateButton(panel, "ExitGameYes", "Yes", 0.0f);
  engine::Button* no = CreateButton(panel, "ExitGameNo", "No", 1.0f);

  auto* window = root->AddComponent<ExitGameWindow>();
  BindAnswers(*yes, *no, window);
  return window;
}

Velmor::StandardDialog::StandardDialog* BuildStandardDialog(engine::SceneObject* parent) {
  engine::SceneObject* root = CreateDialogRoot("StandardDialog", parent);
  root->GetComponent<engine::Canvas>()->SetSortingOrder(kStandardDialogSortOrder);
  engine::SceneObject* panel = CreatePanel(root);
  engine::Button* okay = CreateButton(panel, "StandardDialogOkay", "OK", 0.0f);
  engine::Button* cancel = CreateButton(panel, "StandardDialogCancel", "Cancel", 1.0f);

  auto* dialog = root->AddComponent<Velmor::StandardDialog::StandardDialog>();
  // This dialog answers through two separate methods, Okay and Cancel, so BindAnswers, which calls
  // Close, does not fit and the same guarded binding is written out here.
  const engine::Ref<Velmor::StandardDialog::StandardDialog> target(dialog);
  ButtonAction::Bind(*okay, [target] {
    if (auto* d = target.Get()) d->Okay();
  });
  ButtonAction::Bind(*cancel, [target] {
    if (auto* d = target.Get()) d->Cancel();
  });
  return dialog;
}
