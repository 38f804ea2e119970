// The windows of a game's end and of a pause: pause, instructions, points-won, timed-won, lost,
// the new record, and the game-over choices. Places are in each card's content box.

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/scene/screen_layouts.h"
#include "game/screens/end_of_game/game_lost_window.h"
#include "game/screens/end_of_game/game_over_choices_window.h"
#include "game/screens/end_of_game/hi_score_game_window.h"
#include "game/screens/end_of_game/play_again_button.h"
#include "game/screens/end_of_game/points_game_won_window.h"
#include "game/screens/end_of_game/timed_game_won_window.h"
#include "game/screens/layout_kit.h"
#include "game/screens/play/game_paused_ui_window.h"
#include "game/screens/play/instructions_button.h"
#include "game/screens/play/instructions_window.h"
#include "game/screens/play/pause_game_button.h"
#include "game/screens/play/quit_game_button.h"
#include "game/screens/play/restart_game_button.h"

namespace ScreenLayouts {
namespace {

using namespace LayoutKit;

// Width of the cards made through CardFor. The instructions card has a width of its own, so a
// change here does not reach it.
constexpr float kCardWidth = 640;
// What the padding on both sides leaves of the card; a full-width line of text is this wide.
constexpr float kContentWidth = kCardWidth - 2 * kCardPadding;
constexpr glm::vec2 kWideButton{440, 100};
// A button's height of 100 and a gap of 16, so it has to grow along with kWideButton.
constexpr float kButtonStep = 116;
constexpr float kTitleHeight = 60;
constexpr float kPictureSize = 110;

// A card whose content is `contentHeight` tall.
engine::SceneObject* CardFor(engine::SceneObject* root, std::string name, float contentHeight) {
  // The padding is added above and below, so the heights the builders pass can be worked out from
  // their rows alone, without regard to the card's edge.
  return Card(root, std::move(name), glm::vec2(kCardWidth, contentHeight + 2 * kCardPadding));
}

// A row across the content, with `y` counted from the top and negative downwards: Line(-120, 60)
// runs from 120 to 180 below the top.
Box Line(float y, float height) {
  return Top(y, glm::vec2(kContentWidth, height));
}

// The window's buttons, one under another from `top` down.
Box StackedButton(int index, float top) {
  // With `top` at -90 the buttons start at -90, -206, -322, -438 and -554.
  return Top(top - static_cast<float>(index) * kButtonStep, kWideButton);
}

// Lets the compiler work out the window's type. Button callbacks keep such a Ref instead of a bare
// pointer and test what Get() returns before using it, so a click that finds no window does
// nothing.
template <class Window>
engine::Ref<Window> RefTo(Window* window) {
  return engine::Ref<Window>(window);
}

// Sets the pattern for the builders here: open the root, lay out the card, add the window
// component, give it the parts it works with, bind the buttons, and activate the root last, so
// that the window has its parts by the time it goes live.
void BuildPointsWonWindow() {
  engine::SceneObject* root = OpenWindowRoot("PointsGameWonWindow");
  // The last row ends at 360 + 60 = 420 and the button takes the bottom 100 of 560, from 460 down,
  // which leaves 40 between them.
  engine::SceneObject* card = CardFor(root, "PointsWonCard", 560);
  Picture(card, "Trophy", "IconTrophy", Top(0, glm::vec2(kPictureSize)));
  // Starts with the window's own constant and is handed over as titleText, so the window can put
  // another title in its place.
  engine::Text* title = Label(card, "PointsWonTitle", PointsGameWonWindow::kClearedTitle, Heading(),
                              Line(-120, kTitleHeight));
  Label(card, "PointsWonScoreCaption", "Score", Caption(), Line(-190, 40));
  engine::Text* score =
      Label(card, "PointsWonScore", "0", Counting(WithColour(Title(), InterfaceStyle::kAccentInk)),
            Line(-230, 80));
  Label(card, "PointsWonBonusCaption", "Collection bonus", Caption(), Line(-320, 40));
  engine::Text* bonus = Label(card, "PointsWonBonus", "0", Number(), Line(-360, 60));
  auto* window = root->AddComponent<PointsGameWonWindow>();
  window->titleText = title;
  window->scoreText = score;
  window->collectionBonusText = bonus;
  const auto target = RefTo(window);
  ButtonParts next =
      Button(card, "PointsWonContinue", "Continue", ButtonKind::Primary, Bottom(kWideButton));
  Bind(next, [target] {
    if (PointsGameWonWindow* w = target.Get()) w->Close();
  });
  // The same button fills two roles, the one the window controls and the one it offers by default,
  // so a replacement has to be set in both.
  window->continueButton = next.button;
  window->defaultButton = next.button;
  Activate(root);
}

void BuildTimedWonWindow() {
  engine::SceneObject* root = OpenWindowRoot("TimedGameWonWindow");
  // The time ends at 230 + 80 = 310 and the button starts at 350, the same gap of 40 as on the
  // points card.
  engine::SceneObject* card = CardFor(root, "TimedWonCard", 450);
  Picture(card, "Timer", "IconTimer", Top(0, glm::vec2(kPictureSize)));
  Label(card, "TimedWonTitle", "Beaten the clock!", Heading(), Line(-120, kTitleHeight));
  Label(card, "TimedWonTimeCaption", "Your time", Caption(), Line(-190, 40));
  engine::Text* time =
      Label(card, "TimedWonTime", "", Counting(WithColour(Title(), InterfaceStyle::kAccentInk)),
            Line(-230, 80));
  auto* window = root->AddComponent<TimedGameWonWindow>();
  window->timeText = time;
  const auto target = RefTo(window);
  ButtonParts next =
      Button(card, "TimedWonContinue", "Continue", ButtonKind::Primary, Bottom(kWideButton));
  Bind(next, [target] {
    if (TimedGameWonWindow* w = target.Get()) w->Close();
  });
  // Open once the time is posted.
  next.button->SetInteractable(false);
  // The button was built switched off and nothing in this builder switches it on again; the window
  // needs this pointer to do so.
  window->continueButton = next.button;
  window->defaultButton = next.button;
  Activate(root);
}

// Simpler than the two won windows: the button can be pressed from the start, so the window is
// given it as the default only and has no continueButton to set.
void BuildGameLostWindow() {
  engine::SceneObject* root = OpenWindowRoot("GameLostWindow");
  engine::SceneObject* card = CardFor(root, "GameLostCard", 400);
  Picture(card, "Timer", "IconTimer", Top(0, glm::vec2(kPictureSize)));
  Label(card, "GameLostTitle", "Time's up!", WithColour(Heading(), InterfaceStyle::kWarning),
        Line(-120, kTitleHeight));
  // The text shown until the window writes another through messageText.
  engine::Text* message =
      Label(card, "GameLostText", GameLostWindow::kLongerLimitText, Body(), Line(-190, 60));
  auto* window = root->AddComponent<GameLostWindow>();
  window->messageText = message;
  const auto target = RefTo(window);
  const ButtonParts next =
      Button(card, "GameLostContinue", "Continue", ButtonKind::Primary, Bottom(kWideButton));
  Bind(next, [target] {
    if (GameLostWindow* w = target.Get()) w->Close();
  });
  window->defaultButton = next.button;
  Activate(root);
}

// Has no button, and so no callback and no default button. The hint at the bottom is a plain
// label; answering the tap is left to the window component.
void BuildHiScoreWindow() {
  engine::SceneObject* root = OpenWindowRoot("HiScoreGameWindow");
  engine::SceneObject* card = CardFor(root, "HiScoreCard", 340);
  Picture(card, "Star", "IconStar", Top(0, glm::vec2(120)));
  // Ten lower than on the other cards because the star is 120 tall, not 110. The rows below move
  // down with it: the record ends at 280 and the hint starts at 300.
  engine::Text* title = Label(card, "HiScoreTitle", HiScoreGameWindow::kHighScoreTitle, Heading(),
                              Line(-130, kTitleHeight));
  engine::Text* record = Label(card, "HiScoreRecord", "",
                               WithColour(Title(), InterfaceStyle::kAccentInk), Line(-200, 80));
  Label(card, "HiScoreHint", "Tap to go on", Caption(), Bottom(glm::vec2(kContentWidth, 40)));
  auto* window = root->AddComponent<HiScoreGameWindow>();
  window->titleText = title;
  window->recordText = record;
  Activate(root);
}

void BuildGameOverChoicesWindow() {
  engine::SceneObject* root = OpenWindowRoot("GameOverChoicesWindow");
  // The third button starts at 322 and ends at 422, so 440 just holds three; a fourth would need
  // another kButtonStep of height.
  engine::SceneObject* card = CardFor(root, "GameOverCard", 440);
  Label(card, "GameOverTitle", "What next?", Heading(), Line(0, kTitleHeight));
  ButtonParts again =
      Button(card, "PlayAgain", "Play again", ButtonKind::Primary, StackedButton(0, -90));
  // Play again and Main menu act through components on the buttons themselves, while Choose
  // another game is bound to a method of the window.
  again.object->AddComponent<PlayAgainButton>();
  // Added before the second button is made, as that button's callback needs the Ref.
  auto* window = root->AddComponent<GameOverChoicesWindow>();
  const auto target = RefTo(window);
  Bind(Button(card, "ChooseAnotherGame", "Choose another game", ButtonKind::Secondary,
              StackedButton(1, -90)),
       [target] {
         if (GameOverChoicesWindow* w = target.Get()) w->ChooseAnotherGame();
       });
  Button(card, "GameOverMainMenu", "Main menu", ButtonKind::Outline, StackedButton(2, -90))
      .object->AddComponent<QuitGameButton>();
  Activate(root);
}

}  // namespace

void BuildPauseWindow() {
  engine::SceneObject* root = OpenWindowRoot("GamePausedUIWindow");
  // Five buttons from -90 down end at 554 + 100 = 654, so 670 leaves 16 to spare. Another button
  // needs 116 more.
  engine::SceneObject* card = CardFor(root, "PausedCard", 670);
  // Narrower than a full line, to keep the heading clear of the close button in the top right
  // corner.
  Label(card, "PausedTitle", "Paused", Heading(), Top(0, glm::vec2(320, kTitleHeight)));
  // Comes ahead of the buttons because both the Settings and the close callbacks capture a Ref to
  // it.
  auto* window = root->AddComponent<GamePausedUIWindow>();
  const auto target = RefTo(window);

  ButtonParts resume =
      Button(card, "PausedResume", "Resume", ButtonKind::Primary, StackedButton(0, -90));
  // Resume is the pause button's component on another button. It is handed the label so that it
  // can write the caption itself, and unPauseText repeats the caption the button was built with;
  // reword the two together.
  auto* resumeButton = resume.object->AddComponent<PauseGameButton>();
  resumeButton->buttonText = resume.label;
  resumeButton->unPauseText = "Resume";
  Button(card, "PausedRestart", "Restart", ButtonKind::Secondary, StackedButton(1, -90))
      .object->AddComponent<RestartGameButton>();
  Button(card, "PausedInstructions", "How to play", ButtonKind::Secondary, StackedButton(2, -90))
      .object->AddComponent<InstructionsButton>();
  // Goes through the window, unlike Restart, How to play and Quit, which carry components of their
  // own.
  Bind(Button(card, "PausedSettings", "Settings", ButtonKind::Secondary, StackedButton(3, -90)),
       [target] {
         if (GamePausedUIWindow* w = target.Get()) w->ShowSettings();
       });
  Button(card, "PausedQuit", "Quit to menu", ButtonKind::Outline, StackedButton(4, -90))
      .object->AddComponent<QuitGameButton>();
  // Anchored to the top right corner of the content and moved 16 outwards both ways, so it sits
  // partly in the card's padding. Its size is the shared hit target, not that of the drawn icon.
  Bind(IconButton(card, "PausedClose", "IconClose", false,
                  At(glm::vec2(1.0f), glm::vec2(16, 16), glm::vec2(InterfaceStyle::kHitTarget),
                     glm::vec2(1.0f))),
       [target] {
         if (GamePausedUIWindow* w = target.Get()) w->Close();
       });
  Activate(root);
}

// The text box stretches with the card. It starts 124 above the bottom, which is the button's 100
// and a gap of 24, and stops 180 below the top, which is the name's offset of 100, its height of
// 60 and a gap of 20. Its height is therefore the content's less 304, and moving the name or the
// button means changing these figures too.
void BuildInstructionsWindow() {
  engine::SceneObject* root = OpenWindowRoot("InstructionsWindow");
  // Calls Card directly, so 680 by 940 is the outer size with the padding included, where CardFor
  // takes the height of the content.
  engine::SceneObject* card = Card(root, "InstructionsCard", glm::vec2(680, 940));
  Picture(card, "Book", "IconBook", Top(0, glm::vec2(90)));
  // The width is worked out from this card's 680, as kContentWidth belongs to the 640 cards.
  // Change both places together.
  engine::Text* name = Label(card, "InstructionsGameName", "", Heading(),
                             Top(-100, glm::vec2(680 - 2 * kCardPadding, kTitleHeight)));
  // Between the name and the button.
  engine::Text* text = Label(card, "InstructionsText", "",
                             Aligned(Body(), static_cast<int>(engine::TextAnchor::UpperLeft)),
                             {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f, 0.0f),
                              glm::vec2(0, 124), glm::vec2(0, -(124 + 180))});
  auto* window = root->AddComponent<InstructionsWindow>();
  window->gameNameText = name;
  window->instructionsText = text;
  const auto target = RefTo(window);
  const ButtonParts close =
      Button(card, "InstructionsClose", "Got it", ButtonKind::Primary, Bottom(kWideButton));
  Bind(close, [target] {
    if (InstructionsWindow* w = target.Get()) w->Close();
  });
  window->defaultButton = close.button;
  Activate(root);
}

// The way in from outside for the five builders above, which are local to this file. The pause and
// instructions windows are not built here; their builders are called on their own.
void BuildEndOfGameWindows() {
  BuildPointsWonWindow();
  BuildTimedWonWindow();
  BuildGameLostWindow();
  BuildHiScoreWindow();
  BuildGameOverChoicesWindow();
}

}  // namespace ScreenLayouts
