#include "game/screens/play/match_it_timer_fill_bar.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/rules/match_it.h"
#include "game/screens/time_display.h"

namespace {

// Room for any count of passes and the suffix, so that counting down never allocates.
constexpr std::size_t kPassesTextCapacity = 48;

}  // namespace

void MatchItTimerFillBar::OnCreate() {
  image_ = sceneObject().GetComponent<engine::Image>();
  label_ = sceneObject().GetComponentInChildren<engine::Text>(true);
  passesText_.reserve(kPassesTextCapacity);
  fillUpdated_ = MatchIt::TimerBarFillUpdated.Add([this](float fill) { OnFillUpdated(fill); });
  passesUpdated_ =
      MatchIt::TimerBarPassesUpdated.Add([this](int passes) { OnPassesUpdated(passes); });
  // The in-game screen first comes to life after its first game began.
  if (const auto* game = dynamic_cast<const MatchIt*>(Game::current())) {
    OnFillUpdated(game->timerFillAmount);
    OnPassesUpdated(game->remainingPasses());
  }
}

void MatchItTimerFillBar::OnDestroy() {
  fillUpdated_.Reset();
  passesUpdated_.Reset();
}

void MatchItTimerFillBar::OnFillUpdated(float fill) {
  if (engine::Image* image = image_.Get()) image->SetFillAmount(fill);
}

void MatchItTimerFillBar::OnPassesUpdated(int passes) {
  engine::Text* label = label_.Get();
  if (!label) return;
  TimeDisplay::SetNumber(passesText_, passes);
  passesText_.append(kPassesSuffix);
  label->SetText(passesText_);
}
