// The windows of a game's end and of a pause: pause, instructions, points-won, timed-won, lost,
// the new record, and the game-over choices.

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/scene/screen_layouts.h"
#include "game/screens/game_lost_window.h"
#include "game/screens/game_over_choices_window.h"
#include "game/screens/game_paused_ui_window.h"
#include "game/screens/hi_score_game_window.h"
#include "game/screens/instructions_button.h"
#include "game/screens/instructions_window.h"
#include "game/screens/interface_art.h"
#include "game/screens/layout_kit.h"
#include "game/screens/pause_game_button.h"
#include "game/screens/play_again_button.h"
#include "game/screens/points_game_won_window.h"
#include "game/screens/quit_game_button.h"
#include "game/screens/restart_game_button.h"
#include "game/screens/timed_game_won_window.h"

namespace ScreenLayouts {
namespace {

using namespace LayoutKit;

constexpr glm::vec2 kWideButton{440, 100};
constexpr float kButtonStep = 116;

Box TitleBox(float y = -80) {
  return At(glm::vec2(0.5f, 1.0f), glm::vec2(0, y), glm::vec2(560, 70));
}

// The window's buttons, one under another from `top` down.
Box StackedButton(int index, float top) {
  return At(glm::vec2(0.5f, 1.0f), glm::vec2(0, top - static_cast<float>(index) * kButtonStep),
            kWideButton, glm::vec2(0.5f, 1.0f));
}

Box BottomButton() {
  return At(glm::vec2(0.5f, 0.0f), glm::vec2(0, 40), kWideButton, glm::vec2(0.5f, 0.0f));
}

template <class Window>
engine::Ref<Window> RefTo(Window* window) {
  return engine::Ref<Window>(window);
}

void BuildPointsWonWindow() {
  engine::SceneObject* root = OpenWindowRoot("PointsGameWonWindow");
  engine::SceneObject* card = Card(root, "PointsWonCard", glm::vec2(640, 620));
  Picture(card, "Trophy", "IconTrophy",
          At(glm::vec2(0.5f, 1.0f), glm::vec2(0, -90), glm::vec2(110)));
  Label(card, "PointsWonTitle", "You cleared the block!",
        WithColour(Heading(), InterfaceStyle::kInk), TitleBox(-190));
  Label(card, "PointsWonScoreCaption", "Score", Caption(),
        At(glm::vec2(0.5f, 1.0f), glm::vec2(0, -255), glm::vec2(400, 40)));
  engine::Text* score =
      Label(card, "PointsWonScore", "0", WithColour(Title(), InterfaceStyle::kAccent),
            At(glm::vec2(0.5f, 1.0f), glm::vec2(0, -315), glm::vec2(560, 80)));
  Label(card, "PointsWonBonusCaption", "Collection bonus", Caption(),
        At(glm::vec2(0.5f, 1.0f), glm::vec2(0, -380), glm::vec2(400, 40)));
  engine::Text* bonus = Label(card, "PointsWonBonus", "0", Number(),
                              At(glm::vec2(0.5f, 1.0f), glm::vec2(0, -425), glm::vec2(560, 60)));
  auto* window = root->AddComponent<PointsGameWonWindow>();
  window->scoreText = score;
  window->collectionBonusText = bonus;
  const auto target = RefTo(window);
  ButtonParts next =
      Button(card, "PointsWonContinue", "Continue", ButtonKind::Primary, BottomButton());
  Bind(next, [target] {
    if (PointsGameWonWindow* w = target.Get()) w->Close();
  });
  window->continueButton = next.button;
  Activate(root);
}

void BuildTimedWonWindow() {
  engine::SceneObject* root = OpenWindowRoot("TimedGameWonWindow");
  engine::SceneObject* card = Card(root, "TimedWonCard", glm::vec2(640, 540));
  Picture(card, "Timer", "IconTimer", At(glm::vec2(0.5f, 1.0f), glm::vec2(0, -90), glm::vec2(110)));
  Label(card, "TimedWonTitle", "Beaten the clock!", Heading(), TitleBox(-190));
  Label(card, "TimedWonTimeCaption", "Your time", Caption(),
        At(glm::vec2(0.5f, 1.0f), glm::vec2(0, -255), glm::vec2(400, 40)));
  engine::Text* time = Label(card, "TimedWonTime", "", WithColour(Title(), InterfaceStyle::kAccent),
                             At(glm::vec2(0.5f, 1.0f), glm::vec2(0, -315), glm::vec2(560, 80)));
  auto* window = root->AddComponent<TimedGameWonWindow>();
  window->timeText = time;
  const auto target = RefTo(window);
  ButtonParts next =
      Button(card, "TimedWonContinue", "Continue", ButtonKind::Primary, BottomButton());
  Bind(next, [target] {
    if (TimedGameWonWindow* w = target.Get()) w->Close();
  });
  // Open once the time is posted.
  next.button->SetInteractable(false);
  window->continueButton = next.button;
  Activate(root);
}

void BuildGameLostWindow() {
  engine::SceneObject* root = OpenWindowRoot("GameLostWindow");
  engine::SceneObject* card = Card(root, "GameLostCard", glm::vec2(640, 460));
  Picture(card, "Timer", "IconTimer", At(glm::vec2(0.5f, 1.0f), glm::vec2(0, -90), glm::vec2(110)));
  Label(card, "GameLostTitle", "Time's up!", WithColour(Heading(), InterfaceStyle::kWarning),
        TitleBox(-190));
  Label(card, "GameLostText", "Your next time limit will be a little longer.", Body(),
        At(glm::vec2(0.5f, 1.0f), glm::vec2(0, -260), glm::vec2(560, 60)));
  auto* window = root->AddComponent<GameLostWindow>();
  const auto target = RefTo(window);
  Bind(Button(card, "GameLostContinue", "Continue", ButtonKind::Primary, BottomButton()), [target] {
    if (GameLostWindow* w = target.Get()) w->Close();
  });
  Activate(root);
}

void BuildHiScoreWindow() {
  engine::SceneObject* root = OpenWindowRoot("HiScoreGameWindow");
  engine::SceneObject* card = Card(root, "HiScoreCard", glm::vec2(640, 460));
  Picture(card, "Star", "IconStar", At(glm::vec2(0.5f, 1.0f), glm::vec2(0, -100), glm::vec2(130)));
  engine::Text* title =
      Label(card, "HiScoreTitle", HiScoreGameWindow::kHighScoreTitle, Heading(), TitleBox(-210));
  engine::Text* record =
      Label(card, "HiScoreRecord", "", WithColour(Title(), InterfaceStyle::kAccent),
            At(glm::vec2(0.5f, 1.0f), glm::vec2(0, -290), glm::vec2(560, 80)));
  Label(card, "HiScoreHint", "Tap to go on", Caption(),
        At(glm::vec2(0.5f, 0.0f), glm::vec2(0, 50), glm::vec2(400, 40)));
  auto* window = root->AddComponent<HiScoreGameWindow>();
  window->titleText = title;
  window->recordText = record;
  Activate(root);
}

void BuildGameOverChoicesWindow() {
  engine::SceneObject* root = OpenWindowRoot("GameOverChoicesWindow");
  engine::SceneObject* card = Card(root, "GameOverCard", glm::vec2(640, 560));
  Label(card, "GameOverTitle", "What next?", Heading(), TitleBox());
  ButtonParts again =
      Button(card, "PlayAgain", "Play again", ButtonKind::Primary, StackedButton(0, -150));
  again.object->AddComponent<PlayAgainButton>();
  auto* window = root->AddComponent<GameOverChoicesWindow>();
  const auto target = RefTo(window);
  Bind(Button(card, "ChooseAnotherGame", "Choose another game", ButtonKind::Secondary,
              StackedButton(1, -150)),
       [target] {
         if (GameOverChoicesWindow* w = target.Get()) w->ChooseAnotherGame();
       });
  Button(card, "GameOverMainMenu", "Main menu", ButtonKind::Outline, StackedButton(2, -150))
      .object->AddComponent<QuitGameButton>();
  // The house advert's place on this window.
  Group(card, "GameOverAdvertSpace",
        At(glm::vec2(0.5f, 0.0f), glm::vec2(0, 30), glm::vec2(560, 40)));
  Activate(root);
}

}  // namespace

void BuildPauseWindow() {
  engine::SceneObject* root = OpenWindowRoot("GamePausedUIWindow");
  engine::SceneObject* card = Card(root, "PausedCard", glm::vec2(640, 780));
  Label(card, "PausedTitle", "Paused", Heading(), TitleBox());
  auto* window = root->AddComponent<GamePausedUIWindow>();
  const auto target = RefTo(window);

  ButtonParts resume =
      Button(card, "PausedResume", "Resume", ButtonKind::Primary, StackedButton(0, -150));
  auto* resumeButton = resume.object->AddComponent<PauseGameButton>();
  resumeButton->buttonText = resume.label;
  resumeButton->unPauseText = "Resume";
  Button(card, "PausedRestart", "Restart", ButtonKind::Secondary, StackedButton(1, -150))
      .object->AddComponent<RestartGameButton>();
  Button(card, "PausedInstructions", "How to play", ButtonKind::Secondary, StackedButton(2, -150))
      .object->AddComponent<InstructionsButton>();
  Bind(Button(card, "PausedSettings", "Settings", ButtonKind::Secondary, StackedButton(3, -150)),
       [target] {
         if (GamePausedUIWindow* w = target.Get()) w->ShowSettings();
       });
  Button(card, "PausedQuit", "Quit to menu", ButtonKind::Outline, StackedButton(4, -150))
      .object->AddComponent<QuitGameButton>();
  Bind(IconButton(card, "PausedClose", "IconClose", false,
                  At(glm::vec2(1.0f, 1.0f), glm::vec2(-16, -16),
                     glm::vec2(InterfaceStyle::kHitTarget), glm::vec2(1.0f))),
       [target] {
         if (GamePausedUIWindow* w = target.Get()) w->Close();
       });
  Activate(root);
}

void BuildInstructionsWindow() {
  engine::SceneObject* root = OpenWindowRoot("InstructionsWindow");
  engine::SceneObject* card = Card(root, "InstructionsCard", glm::vec2(680, 900));
  Picture(card, "Book", "IconBook", At(glm::vec2(0.5f, 1.0f), glm::vec2(0, -80), glm::vec2(90)));
  engine::Text* name = Label(card, "InstructionsGameName", "", Heading(), TitleBox(-170));
  engine::Text* text = Label(
      card, "InstructionsText", "",
      Aligned(Body(), static_cast<int>(engine::TextAnchor::UpperLeft)),
      {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0, -10), glm::vec2(-80, -400)});
  auto* window = root->AddComponent<InstructionsWindow>();
  window->gameNameText = name;
  window->instructionsText = text;
  const auto target = RefTo(window);
  Bind(Button(card, "InstructionsClose", "Got it", ButtonKind::Primary, BottomButton()), [target] {
    if (InstructionsWindow* w = target.Get()) w->Close();
  });
  Activate(root);
}

void BuildEndOfGameWindows() {
  BuildPointsWonWindow();
  BuildTimedWonWindow();
  BuildGameLostWindow();
  BuildHiScoreWindow();
  BuildGameOverChoicesWindow();
}

}  // namespace ScreenLayouts
