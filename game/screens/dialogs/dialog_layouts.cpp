/*
 * Builds the four dialogs from the layout kit's parts. Each builder opens a window root, puts a
 * card with its texts and answers on it, adds the dialog's component to the root, fills in that
 * component's fields and binds the buttons. Activate(root) comes last in each one, so that
 * whatever activation sets off finds the fields and the clicks already in place. The handlers
 * reach their dialog through an engine::Ref and do nothing if it no longer exists.
 */
#include "game/screens/dialogs/dialog_layouts.h"

#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/screens/layout_kit.h"

namespace {

using namespace LayoutKit;

constexpr glm::vec2 kCardSize{640.0f, 360.0f};
// Two answers take 480 of the card's 640 width, which leaves 160 for the card's padding and the
// gap between them.
constexpr glm::vec2 kButtonSize{240.0f, 100.0f};
// The standard dialog has no screen manager to lift it above the screens when it shows.
constexpr int kStandardDialogSortOrder = 100;

engine::Text* Question(engine::SceneObject* card, std::string name, std::string_view text,
                       const LabelStyle& style = Heading()) {
  // The text stretches over the card but gives up 100 + 16 = 116 units of height. With the pivot
  // on the top edge, all of that comes off the bottom, where the answers sit, so the text follows
  // if the button height changes.
  return Label(card, std::move(name), text, style,
               {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f, 1.0f), glm::vec2(0),
                glm::vec2(0, -(kButtonSize.y + 16))});
}

// `side` is 0 for the left button, 1 for the right; 0.5 centres a single one.
ButtonParts Answer(engine::SceneObject* card, std::string name, std::string_view text,
                   ButtonKind kind, float side) {
  // The parts are returned whole because callers need both the binding and the inner `button`,
  // which becomes a window's default button.
  return Button(card, std::move(name), text, kind, Bottom(kButtonSize, side));
}

// Wires the answer buttons to a window's Close(result).
template <class Window>
void BindAnswers(const ButtonParts& yes, const ButtonParts& no, Window* window) {
  // Captured by value, since the handlers run long after `window` and the button parts have gone
  // out of scope here.
  const engine::Ref<Window> target(window);
  Bind(yes, [target] {
    if (Window* w = target.Get()) w->Close(true);
  });
  Bind(no, [target] {
    if (Window* w = target.Get()) w->Close(false);
  });
}

}  // namespace

MessageDialogWindow* BuildMessageDialogWindow() {
  engine::SceneObject* root = OpenWindowRoot("MessageDialogWindow");
  engine::SceneObject* card = Card(root, "MessageDialogCard", kCardSize);
  // Its messages run to sentences (one names a folder): body text, so that they fit the card.
  engine::Text* message = Question(card, "MessageDialogText", "", Body());
  const ButtonParts yes = Answer(card, "MessageDialogYes", "Yes", ButtonKind::Primary, 0.0f);
  const ButtonParts no = Answer(card, "MessageDialogNo", "No", ButtonKind::Secondary, 1.0f);
  auto* window = root->AddComponent<MessageDialogWindow>();
  // The label is built empty; the text of each question is set through this pointer.
  window->messageText = message;
  window->defaultButton = yes.button;
  BindAnswers(yes, no, window);
  Activate(root);
  return window;
}

ExitGameWindow* BuildExitGameWindow() {
  engine::SceneObject* root = OpenWindowRoot("ExitGameWindow");
  engine::SceneObject* card = Card(root, "ExitGameCard", kCardSize);
  // Fixed wording in the default heading style; nothing needs the label afterwards.
  Question(card, "ExitGameText", "Quit the game?");
  const ButtonParts yes = Answer(card, "ExitGameYes", "Quit", ButtonKind::Primary, 0.0f);
  const ButtonParts no = Answer(card, "ExitGameNo", "Stay", ButtonKind::Secondary, 1.0f);
  auto* window = root->AddComponent<ExitGameWindow>();
  window->defaultButton = yes.button;
  BindAnswers(yes, no, window);
  Activate(root);
  return window;
}

InsufficientFundsWindow* BuildInsufficientFundsWindow() {
  // A card of its own size: taller than the shared one, to hold icons, a title and a text above
  // the button. From the top, the icons take 0 to 110, the title 126 to 182 and the text 190 to
  // 300. These offsets all build on kIcon, so a larger icon pushes the rest down towards the
  // button.
  constexpr glm::vec2 kFundsCard{600.0f, 480.0f};
  constexpr float kIcon = 110;
  engine::SceneObject* root = OpenWindowRoot("InsufficientFundsWindow");
  engine::SceneObject* card = Card(root, "InsufficientFundsCard", kFundsCard);
  const float width = kFundsCard.x - 2 * kCardPadding;
  // The currencies that are short, side by side (one alone is centred).
  engine::SceneObject* icons =
      Group(card, "InsufficientFundsIcons", Top(0, glm::vec2(width, kIcon)));
  // Both pictures start at the same centred spot, which is the right place for one alone.
  engine::Image* coins = Picture(icons, "InsufficientFundsCoins", "IconCoin",
                                 At(glm::vec2(0.5f), glm::vec2(0), glm::vec2(kIcon)));
  engine::Image* fragments = Picture(icons, "InsufficientFundsFragments", "IconGem",
                                     At(glm::vec2(0.5f), glm::vec2(0), glm::vec2(kIcon)));
  Label(card, "InsufficientFundsTitle", "Not enough yet",
        WithColour(Heading(), InterfaceStyle::kInk), Top(-(kIcon + 16), glm::vec2(width, 56)));
  // The first text comes from the window's own MessageFor, so the wording is kept in one place;
  // the success result only serves to give the label something to start with.
  engine::Text* message = Label(card, "InsufficientFundsText",
                                InsufficientFundsWindow::MessageFor(Bank::CanAffordResult::success),
                                WithColour(Body(), InterfaceStyle::kInkSoft),
                                Top(-(kIcon + 80), glm::vec2(width, 110)));
  const ButtonParts okay = Answer(card, "InsufficientFundsOkay", "OK", ButtonKind::Primary, 0.5f);
  auto* window = root->AddComponent<InsufficientFundsWindow>();
  window->messageText = message;
  // The window is given the icons' scene objects, not their images, so it can handle each picture
  // as a whole.
  window->coinsIcon = &coins->sceneObject();
  window->fragmentsIcon = &fragments->sceneObject();
  window->defaultButton = okay.button;
  // There is a single answer and Close takes no result here, so this button is bound by hand
  // instead of through BindAnswers.
  const engine::Ref<InsufficientFundsWindow> target(window);
  Bind(okay, [target] {
    if (InsufficientFundsWindow* w = target.Get()) w->Close();
  });
  Activate(root);
  return window;
}

Velmor::StandardDialog::StandardDialog* BuildStandardDialog() {
  engine::SceneObject* root = OpenWindowRoot("StandardDialog");
  // Relies on OpenWindowRoot having put a canvas on the root; the pointer is used unchecked. The
  // order is set before the root is activated.
  root->GetComponent<engine::Canvas>()->SetSortingOrder(kStandardDialogSortOrder);
  engine::SceneObject* card = Card(root, "StandardDialogCard", kCardSize);
  const ButtonParts okay = Answer(card, "StandardDialogOkay", "OK", ButtonKind::Primary, 0.0f);
  const ButtonParts cancel =
      Answer(card, "StandardDialogCancel", "Cancel", ButtonKind::Secondary, 1.0f);
  auto* dialog = root->AddComponent<Velmor::StandardDialog::StandardDialog>();
  // Okay and Cancel are separate methods with no result argument, so each button gets its own
  // handler.
  const engine::Ref<Velmor::StandardDialog::StandardDialog> target(dialog);
  Bind(okay, [target] {
    if (auto* d = target.Get()) d->Okay();
  });
  Bind(cancel, [target] {
    if (auto* d = target.Get()) d->Cancel();
  });
  Activate(root);
  return dialog;
}
