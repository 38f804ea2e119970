#include "app/script_runner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <set>

#include "app/visible_cubes.h"
#include "engine/app/application.h"
#include "engine/app/screen.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/backend/sdl/window_runtime.h"
#include "engine/core/log.h"
#include "engine/render/png_file.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/game_time.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/rules/game.h"
#include "game/rules/match_it.h"
#include "game/screens/game_ui.h"

namespace {

using Kind = ScriptAction::Kind;
using engine::PointerAction;

// The script's key names; the script reader accepts no others.
engine::sdl::SyntheticKey KeyNamed(const std::string& name) {
  if (name == "left") return engine::sdl::SyntheticKey::Left;
  if (name == "right") return engine::sdl::SyntheticKey::Right;
  if (name == "f11") return engine::sdl::SyntheticKey::F11;
  if (name == "return") return engine::sdl::SyntheticKey::Return;
  if (name == "enter") return engine::sdl::SyntheticKey::KeypadEnter;
  if (name == "space") return engine::sdl::SyntheticKey::Space;
  if (name == "tab") return engine::sdl::SyntheticKey::Tab;
  if (name == "shift-tab") return engine::sdl::SyntheticKey::ShiftTab;
  return engine::sdl::SyntheticKey::Escape;
}

// A shot's pixel counts as block where it is this far from the background in some channel.
constexpr float kBlockContrast = 24.0f / 255.0f;
constexpr std::size_t kMostSamples = 256;
// The chosen cube's preview: a tap on it lets the cube go.
constexpr const char* kPreviewName = "SelectedCube";
// Pixels inside a slider's ends where the hand takes hold of it.
constexpr float kSliderGripInset = 3.0f;

GameBlock* CurrentBlock() {
  Game* game = Game::current();
  return game ? game->gameBlock() : nullptr;
}

bool InBlock(const GameBlock& block, const Cube* cube) {
  return std::find(block.cubes.begin(), block.cubes.end(), cube) != block.cubes.end();
}

// The design Match It takes now, or any design in the other games.
int DesignToTap() {
  const auto* matchIt = dynamic_cast<const MatchIt*>(Game::current());
  const Cube* target = matchIt ? matchIt->cubeToMatch() : nullptr;
  return target ? target->textureIndex() : VisibleCubes::kAnyDesign;
}

std::string Describe(const ScriptAction& action) {
  return "script line " + std::to_string(action.line);
}

}  // namespace

ScriptRunner::ScriptRunner(Script script, engine::sdl::WindowRuntime& runtime)
    : script_(std::move(script)), runtime_(runtime) {
  // A pair is cleared when the game says so: a block may keep its matched cubes (switched off)
  // and show them again later.
  matches_ = Game::PairMatched.Add([this](Cube* chosen, Cube* tapped) {
    const Cube* first = pair_.first.Get();
    const Cube* second = pair_.second.Get();
    if ((chosen == first && tapped == second) || (chosen == second && tapped == first))
      pair_.matched = true;
  });
}

void ScriptRunner::Fail(const std::string& why) {
  engine::Log::Error("Script failed at " + Describe(current()) + ": " + why);
  failed_ = true;
  finished_ = true;
  hand_.clear();
  handNext_ = 0;
  engine::Application::Quit();
}

void ScriptRunner::Finish() {
  if (finished_) return;
  finished_ = true;
  engine::Log::Info("Script done: " + std::to_string(script_.actions.size()) + " actions, " +
                    std::to_string(turnsTotal_) + " turns of the block");
  engine::Application::Quit();
}

void ScriptRunner::Send(PointerAction action, glm::vec2 at) {
  hand_.push_back({action, at});
}

void ScriptRunner::Tap(glm::vec2 at) {
  Send(PointerAction::Press, at);
  Send(PointerAction::Release, at);
}

void ScriptRunner::Drag(glm::vec2 from, glm::vec2 to, int steps) {
  Send(PointerAction::Press, from);
  for (int i = 1; i <= steps; ++i)
    Send(PointerAction::Move,
         from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  Send(PointerAction::Release, to);
}

void ScriptRunner::Turn() {
  // Round one way, then over the other, so that every side comes to the front in turn.
  static constexpr glm::vec2 kDirections[] = {{1, 0}, {1, 0}, {1, 0}, {0, 1}, {1, 0}, {0, -1}};
  const glm::vec2 direction = kDirections[turnsTotal_++ % std::size(kDirections)];
  const glm::vec2 screen = engine::Screen::size();
  const glm::vec2 offset = direction * screen * 0.2f;
  Drag(screen * 0.5f - offset, screen * 0.5f + offset, kTurnSteps);
}

bool ScriptRunner::SendHand() {
  if (handNext_ >= hand_.size()) return false;
  const HandEvent& e = hand_[handNext_++];
  runtime_.synthetic().Pointer(e.action, e.at);
  if (handNext_ == hand_.size()) {
    hand_.clear();
    handNext_ = 0;
  }
  return true;
}

void ScriptRunner::BeforeTick() {
  // Runs before the frame takes its events, so what is sent now is delivered in this frame's
  // tick and the next turn sees its outcome.
  if (finished_) return;
  if (SendHand()) return;
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  if (pendingShot_) return;
  if (busy_) {
    if (!Continue()) {
      SendHand();
      return;
    }
    busy_ = false;
  }
  while (!finished_ && next_ < script_.actions.size()) {
    if (!Start(script_.actions[next_++])) {
      busy_ = true;
      return;
    }
    if (SendHand() || waitFrames_ > 0 || pendingShot_) return;
  }
  if (!finished_ && !busy_) Finish();
}

bool ScriptRunner::Start(const ScriptAction& a) {
  const float now = engine::Time::unscaledTime();
  switch (a.kind) {
    case Kind::Click:
      ClickNamed(a.text);
      return true;
    case Kind::TapPair:
      pairsLeft_ = 1;
      pair_ = {};
      return false;
    case Kind::TapPairs:
      pairsLeft_ = a.count;
      pair_ = {};
      return false;
    case Kind::PlayToEnd:
      pairsLeft_ = ScriptAction::kAllPairs;
      pair_ = {};
      playUntil_ = engine::Time::time() + a.number;
      return false;
    case Kind::TapOne:
    case Kind::TapWrongPair:
      pairsLeft_ = 1;
      pair_ = {};
      return false;
    case Kind::TapDesign:
      designCube_.Reset();
      designTurns_ = 0;
      return false;
    case Kind::Drag: {
      const glm::vec2 screen = engine::Screen::size();
      Drag(a.from * screen, a.to * screen, a.count);
      return true;
    }
    case Kind::Wheel:
      runtime_.synthetic().Wheel(a.number);
      waitFrames_ = 1;
      return true;
    case Kind::Slide:
      SlideNamed(a.text, a.number);
      return true;
    case Kind::Key:
      if (a.text == "close")
        runtime_.synthetic().Close();
      else
        runtime_.synthetic().Key(KeyNamed(a.text));
      waitFrames_ = 1;
      return true;
    case Kind::Wait:
      deadline_ = now + a.number;
      return false;
    case Kind::WaitFrames:
      waitFrames_ = a.count;
      return true;
    case Kind::WaitState:
      deadline_ = now + a.number;
      return false;
    case Kind::TimeScale:
      engine::Time::SetTimeScale(a.number);
      return true;
    case Kind::Screenshot:
      pendingShot_ = a.text;
      return true;
    case Kind::ExpectState:
      if (UIManager::GetState() != a.state)
        Fail("expected the state " + Script::StateName(a.state) + ", it is " +
             Script::StateName(UIManager::GetState()));
      return true;
    case Kind::ExpectText: {
      const engine::SceneObject* object = engine::World::Current().Find(a.text);
      const engine::Text* label = object ? object->GetComponent<engine::Text>() : nullptr;
      if (!label)
        Fail("no label named " + a.text);
      else if (label->text() != a.expected)
        Fail("the label " + a.text + " reads \"" + label->text() + "\", not \"" + a.expected +
             "\"");
      return true;
    }
    case Kind::ExpectCubes: {
      const GameBlock* block = CurrentBlock();
      const int cubes = block ? static_cast<int>(block->cubes.size()) : 0;
      if (cubes != a.count)
        Fail("expected " + std::to_string(a.count) + " cubes in the block, there are " +
             std::to_string(cubes));
      return true;
    }
    case Kind::ExpectValue: {
      const engine::SceneObject* object = engine::World::Current().Find(a.text);
      const engine::Slider* slider = object ? object->GetComponent<engine::Slider>() : nullptr;
      if (!slider)
        Fail("no slider named " + a.text);
      else if (std::abs(slider->normalizedValue() - a.number) > ScriptAction::kValueTolerance)
        Fail("the slider " + a.text + " stands at " + std::to_string(slider->normalizedValue()) +
             ", not " + std::to_string(a.number));
      return true;
    }
    case Kind::ExpectDrawn:
      CheckDrawn();
      return true;
    case Kind::WaitQuit:
      deadline_ = now + a.number;
      return false;
    case Kind::Quit:
      Finish();
      return true;
  }
  return true;
}

void ScriptRunner::GameQuit() {
  if (finished_) return;
  // The quit may come in the very frame of the tap that asked for it, before wait-quit starts.
  const bool waiting = busy_ && current().kind == Kind::WaitQuit;
  const bool handDone = !busy_ && handNext_ == 0 && hand_.empty();
  const bool waitsNext =
      handDone && next_ < script_.actions.size() && script_.actions[next_].kind == Kind::WaitQuit;
  // Its last action done, the script is at its end whatever that action set off.
  const bool atTheEnd = handDone && next_ == script_.actions.size();
  if (waiting || waitsNext || atTheEnd) {
    Finish();
    return;
  }
  const std::string where = next_ == 0 ? "before its first line"
                            : busy_    ? "at " + Describe(current())
                                       : "after " + Describe(current());
  engine::Log::Error("The game quit before the script's end, " + where);
  failed_ = true;
  finished_ = true;
}

bool ScriptRunner::Continue() {
  const ScriptAction& a = current();
  const float now = engine::Time::unscaledTime();
  switch (a.kind) {
    case Kind::TapPair:
    case Kind::TapPairs:
    case Kind::PlayToEnd:
    case Kind::TapOne:
    case Kind::TapWrongPair:
      return ContinuePair();
    case Kind::TapDesign: {
      GameBlock* block = CurrentBlock();
      if (!block) {
        Fail("no game is being played");
        return true;
      }
      if (designCube_) return true;  // tapped; the tap has been delivered
      if (Cube* cube = VisibleCubes::FindDesign(*block, a.text)) {
        designCube_ = cube;
        Tap(*VisibleCubes::TapPoint(*cube));
        return false;
      }
      const bool present = std::any_of(block->cubes.begin(), block->cubes.end(), [&](Cube* c) {
        return VisibleCubes::DesignName(*c) == a.text;
      });
      if (!present || designTurns_++ >= kTurnAttempts) {
        Fail(present ? "no cube of " + a.text + " shows after turning the block"
                     : "the block holds no cube of " + a.text);
        return true;
      }
      Turn();
      return false;
    }
    case Kind::Wait:
      return now + engine::Time::kDueEpsilon >= deadline_;
    case Kind::WaitQuit:
      if (now >= deadline_)
        Fail("waited " + std::to_string(static_cast<int>(a.number)) +
             " s for the game to quit; it plays on");
      return false;
    case Kind::WaitState:
      if (UIManager::GetState() == a.state) return true;
      if (now >= deadline_) {
        Fail("waited " + std::to_string(static_cast<int>(a.number)) + " s for the state " +
             Script::StateName(a.state) + "; it is " + Script::StateName(UIManager::GetState()));
        return true;
      }
      return false;
    default:
      return true;
  }
}

bool ScriptRunner::ContinuePair() {
  GameBlock* block = CurrentBlock();
  if (!block) {
    Fail("no game is being played");
    return true;
  }
  const bool playing = current().kind == Kind::PlayToEnd;
  const float now = engine::Time::time();
  // The play ends with the game's win, whatever the hand was doing.
  if (playing && (Game::LastGameWon || UIManager::GetState() != UIManager::State::gameInProgress))
    return true;
  switch (pair_.phase) {
    case PairTap::Phase::Find: {
      if (playing) {
        if (now > playUntil_) {
          Fail("the game did not end within " + std::to_string(static_cast<int>(current().number)) +
               " s");
          return true;
        }
        if (now < pair_.watchUntil) return false;
      }
      if (block->cubes.empty()) {
        if (pairsLeft_ == ScriptAction::kAllPairs) return true;
        Fail("the block is empty: no pair left to tap");
        return true;
      }
      const bool wrong = current().kind == Kind::TapWrongPair;
      if (wrong && !block->selectedCubes.empty()) {
        Fail("tap-wrong-pair needs no cube selected");
        return true;
      }
      // A cube left selected (tap-one) is finished first, as a player would.
      if (block->selectedCubes.size() == 1 && current().kind != Kind::TapOne) {
        Cube* selected = block->selectedCubes.front();
        for (Cube* twin : block->cubes) {
          if (twin == selected || !twin->Matches(*selected) || !VisibleCubes::TapPoint(*twin))
            continue;
          pair_.first = selected;
          pair_.second = twin;
          pair_.phase = PairTap::Phase::Second;
          return false;
        }
        if (playing && pair_.turns >= kTurnsBeforeWatching) {
          ClickNamed(kPreviewName);
          pair_ = {};
          return false;
        }
        if (pair_.turns++ >= kTurnAttempts) {
          Fail("the twin of the selected cube does not show after " +
               std::to_string(kTurnAttempts) + " turns");
          return true;
        }
        Turn();
        return false;
      }
      Cube* a = nullptr;
      Cube* b = nullptr;
      const int design = DesignToTap();
      if (wrong ? VisibleCubes::FindMismatch(*block, a, b)
                : VisibleCubes::FindPair(*block, a, b, design)) {
        pair_.first = a;
        pair_.second = b;
        pair_.phase = PairTap::Phase::Second;
        Tap(*VisibleCubes::TapPoint(*a));
        return false;
      }
      if (playing && pair_.turns >= kTurnsBeforeWatching) {
        // New cubes come while the block is watched.
        pair_.turns = 0;
        pair_.watchUntil = now + kWatchSeconds;
        return false;
      }
      if (pair_.turns++ >= kTurnAttempts) {
        if (!wrong && design != VisibleCubes::kAnyDesign && current().kind != Kind::TapOne) {
          GiveUpTheTarget(*block);
          return false;
        }
        Fail(std::string(wrong ? "no two designs show" : "no matching pair shows") + " after " +
             std::to_string(kTurnAttempts) + " turns");
        return true;
      }
      Turn();
      return false;
    }
    case PairTap::Phase::Passed:
      if (block->cubes.size() < pair_.cubesBefore) return PairDone(*block);
      Fail("the pass took no pair of the target");
      return true;
    case PairTap::Phase::WaitOut:
      if (block->cubes.size() < pair_.cubesBefore) return PairDone(*block);
      if (engine::Time::unscaledTime() >= pair_.deadline) {
        Fail("the bar did not run out: the target's pair is still there");
        return true;
      }
      return false;
    case PairTap::Phase::Second: {
      if (current().kind == Kind::TapOne) {
        const Cube* a = pair_.first.Get();
        if (!a || std::find(block->selectedCubes.begin(), block->selectedCubes.end(), a) ==
                      block->selectedCubes.end())
          Fail("the cube tapped was not selected");
        return true;
      }
      Cube* b = pair_.second.Get();
      if (!b || !InBlock(*block, b)) {
        Fail("the second cube of the pair left the block before it was tapped");
        return true;
      }
      if (const std::optional<glm::vec2> point = VisibleCubes::TapPoint(*b)) {
        pair_.phase = PairTap::Phase::Check;

        Tap(*point);
        return false;
      }
      if (playing) {
        // New cubes came in front of it, or of the first before it was tapped: the chosen cube
        // is let go through its preview, and the search begins again.
        if (!block->selectedCubes.empty()) ClickNamed(kPreviewName);
        pair_ = {};
        return false;
      }
      if (pair_.turns++ >= kTurnAttempts) {
        Fail("the second cube of the pair no longer shows");
        return true;
      }
      Turn();
      return false;
    }
    case PairTap::Phase::Check: {
      const Cube* a = pair_.first.Get();
      const Cube* b = pair_.second.Get();
      if (current().kind == Kind::TapWrongPair) {
        if (!a || !b || !InBlock(*block, a) || !InBlock(*block, b))
          Fail("a wrong pair was tapped and a cube of it left the block");
        return true;
      }
      if (!pair_.matched) {
        Fail("a pair of " + std::string(a ? VisibleCubes::DesignName(*a) : "?") +
             " was tapped but not cleared");
        return true;
      }
      return PairDone(*block);
    }
  }
  return true;
}

bool ScriptRunner::PairDone(const GameBlock& block) {
  if (pairsLeft_ > 0) --pairsLeft_;
  pair_ = {};
  if (pairsLeft_ == 0) return true;
  if (pairsLeft_ == ScriptAction::kAllPairs && block.cubes.empty()) return true;
  return false;
}

void ScriptRunner::GiveUpTheTarget(const GameBlock& block) {
  const auto* matchIt = dynamic_cast<const MatchIt*>(Game::current());
  pair_.cubesBefore = block.cubes.size();
  if (matchIt && matchIt->remainingPasses() > 0) {
    pair_.phase = PairTap::Phase::Passed;
    ClickNamed("MatchItPass");
    return;
  }
  pair_.phase = PairTap::Phase::WaitOut;
  pair_.deadline = engine::Time::unscaledTime() + kLongestBar;
}

engine::SceneObject* ScriptRunner::ShownNamed(const std::string& name) {
  engine::SceneObject* object = engine::World::Current().Find(name);
  if (!object) {
    Fail("nothing is named " + name);
    return nullptr;
  }
  // A window on its way out is drawn a moment longer, but is not there for the hand.
  const auto* screen = object->GetComponentInParent<GameUI>();
  if (!object->activeInHierarchy() || (screen && !screen->IsShown())) {
    Fail(name + " is not shown");
    return nullptr;
  }
  return object;
}

bool ScriptRunner::Reaches(const engine::SceneObject& object, glm::vec2 point) {
  const engine::SceneObject* under = engine::PointerInput::ObjectUnder(point);
  const bool reaches = under && (under == &object || under->IsDescendantOf(&object) ||
                                 engine::PointerInput::PressTargetUnder(point) == &object);
  if (!reaches)
    Fail(object.name() + " is covered by " + (under ? under->name() : std::string("nothing")));
  return reaches;
}

bool ScriptRunner::ClickNamed(const std::string& name) {
  engine::SceneObject* object = ShownNamed(name);
  if (!object) return false;
  std::optional<glm::vec2> point;
  if (engine::UiLayout::CanvasOf(*object)) {
    point = engine::UiLayout::ScreenRectOf(*object).center();
  } else if (const Cube* cube = object->GetComponent<Cube>()) {
    point = VisibleCubes::TapPoint(*cube);
  }
  if (!point) {
    Fail(name + " is not on screen");
    return false;
  }
  if (!Reaches(*object, *point)) return false;
  Tap(*point);
  return true;
}

bool ScriptRunner::SlideNamed(const std::string& name, float fraction) {
  engine::SceneObject* object = ShownNamed(name);
  if (!object) return false;
  const auto* slider = object->GetComponent<engine::Slider>();
  if (!slider) {
    Fail(name + " is no slider");
    return false;
  }
  // A player takes hold of the handle where the value stands and draws it along the track.
  const engine::Rect track = engine::UiLayout::ScreenRectOf(*object);
  const engine::SliderDirection direction = slider->direction();
  const bool horizontal = direction == engine::SliderDirection::LeftToRight ||
                          direction == engine::SliderDirection::RightToLeft;
  const bool reversed = direction == engine::SliderDirection::RightToLeft ||
                        direction == engine::SliderDirection::TopToBottom;
  const int axis = horizontal ? 0 : 1;
  auto along = [&](float f) {
    glm::vec2 point = track.center();
    point[axis] = track.min[axis] + track.size[axis] * (reversed ? 1.0f - f : f);
    return point;
  };
  // Held a little inside the track's ends, where a pixel's rounding cannot miss the slider.
  glm::vec2 from = along(slider->normalizedValue());
  from[axis] = glm::clamp(from[axis], track.min[axis] + kSliderGripInset,
                          track.min[axis] + track.size[axis] - kSliderGripInset);
  if (!Reaches(*object, from)) return false;
  Drag(from, along(fraction), ScriptAction::kDefaultDragSteps);
  return true;
}

void ScriptRunner::AfterDraw() {
  if (!pendingShot_) return;
  const std::filesystem::path path = *pendingShot_;
  pendingShot_.reset();
  std::string error;
  const glm::ivec2 size = runtime_.drawableSize();
  if (!engine::sdl::SaveScreenshot(path, size, &error)) {
    Fail("the screenshot " + path.string() + " could not be saved: " + error);
    return;
  }
  Shot shot;
  shot.path = path;
  if (const GameBlock* block = CurrentBlock()) {
    for (const Cube* cube : block->cubes) {
      if (shot.cubePixels.size() >= kMostSamples) break;
      const std::optional<glm::vec2> point = VisibleCubes::TapPoint(*cube);
      if (!point) continue;
      const glm::ivec2 pixel = glm::clamp(glm::ivec2(glm::floor(*point)), glm::ivec2(0), size - 1);
      shot.cubePixels.push_back(pixel);
      shot.background.push_back(runtime_.scene().BackgroundAt((static_cast<float>(pixel.y) + 0.5f) /
                                                              static_cast<float>(size.y)));
    }
  }
  engine::Log::Info("Screenshot " + path.string() + " (" + std::to_string(shot.cubePixels.size()) +
                    " cubes in view)");
  lastShot_ = std::move(shot);
}

bool ScriptRunner::CheckDrawn() {
  if (!lastShot_) {
    Fail("expect-drawn needs a screenshot before it");
    return false;
  }
  std::string error;
  const auto picture = engine::LoadPng(lastShot_->path, "Check", &error);
  if (!picture) {
    Fail("the screenshot cannot be read back: " + error);
    return false;
  }
  std::set<int> buckets;
  for (const engine::Color32 c : picture->pixels())
    buckets.insert((c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4));
  if (static_cast<int>(buckets.size()) < kDrawnColours) {
    Fail(lastShot_->path.string() + " is blank: " + std::to_string(buckets.size()) + " colours");
    return false;
  }
  int onBlock = 0;
  const std::size_t samples = lastShot_->cubePixels.size();
  for (std::size_t i = 0; i < samples; ++i) {
    const glm::ivec2 p = lastShot_->cubePixels[i];
    const engine::Color32 c = picture->GetPixel(p.x, p.y);
    const glm::vec3 drawn = glm::vec3(c.r, c.g, c.b) / 255.0f;
    const glm::vec3 difference = glm::abs(drawn - lastShot_->background[i]);
    if (std::max({difference.r, difference.g, difference.b}) > kBlockContrast) ++onBlock;
  }
  if (samples > 0 && static_cast<float>(onBlock) < kDrawnCubeShare * static_cast<float>(samples)) {
    Fail(lastShot_->path.string() + " shows the background at " +
         std::to_string(samples - static_cast<std::size_t>(onBlock)) + " of " +
         std::to_string(samples) + " cubes in view");
    return false;
  }
  engine::Log::Info(lastShot_->path.string() + " is drawn: " + std::to_string(buckets.size()) +
                    " colours, block pixels at " + std::to_string(onBlock) + " of " +
                    std::to_string(samples) + " cubes in view");
  return true;
}
