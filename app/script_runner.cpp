/*
 * Plays a script against the running game, one frame at a time. BeforeTick sends the next input
 * move if one is waiting, asks Continue about an action still under way, or calls Start for the
 * ones that follow. Taps and drags are not played at once: they are begun on the player's hand,
 * and their moves go out frame by frame. AfterDraw saves a requested screenshot and notes where
 * cubes were, for CheckDrawn to compare later. The run ends through Finish, through Fail at the
 * first mistake, or through GameQuit when the game itself quits.
 */
#include "app/script_runner.h"

#include <algorithm>
#include <cmath>
#include <set>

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
#include "game/screens/game_ui.h"

namespace {

using Kind = ScriptAction::Kind;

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
// Pixels inside a slider's ends where the hand takes hold of it.
constexpr float kSliderGripInset = 3.0f;

std::string Describe(const ScriptAction& action) {
  return "script line " + std::to_string(action.line);
}

}  // namespace

ScriptRunner::ScriptRunner(Script script, engine::sdl::WindowRuntime& runtime)
    : script_(std::move(script)), runtime_(runtime), hands_(runtime, kFrameTime) {}

// Does not stop the caller, which must return by itself. finished_ keeps BeforeTick from starting
// more and makes GameQuit ignore the quit asked for here, so one mistake is reported once.
void ScriptRunner::Fail(const std::string& why) {
  engine::Log::Error("Script failed at " + Describe(current()) + ": " + why);
  failed_ = true;
  finished_ = true;
  player().hand().Stop();
  engine::Application::Quit();
}

void ScriptRunner::Finish() {
  if (finished_) return;
  finished_ = true;
  engine::Log::Info("Script done: " + std::to_string(script_.actions.size()) + " actions, " +
                    std::to_string(player().turns()) + " turns of the block");
  engine::Application::Quit();
}

void ScriptRunner::BeforeTick() {
  // Runs before the frame takes its events, so what is sent now is delivered in this frame's
  // tick and the next turn sees its outcome.
  if (finished_) return;
  // Moves go first: while the hand still has one to send, Continue is not asked and no new action
  // starts. So a drag, which Start reports as done at once, still holds back the next action until
  // its last move is out.
  if (hands_.SendNextMove()) return;
  // With "wait-frames 2" started in frame 10, frames 11 and 12 count down and the next action
  // starts in frame 13.
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  if (pendingShot_) return;
  if (busy_) {
    if (!Continue()) {
      // Continue may have begun the next pair, and its first move can go out in this same frame.
      hands_.SendNextMove();
      return;
    }
    busy_ = false;
  }
  while (!finished_ && next_ < script_.actions.size()) {
    // next_ moves on before the action runs, so next_ equal to the size means the last one has
    // started, which GameQuit relies on.
    if (!Start(script_.actions[next_++])) {
      busy_ = true;
      return;
    }
    // Actions that send nothing and wait for nothing, such as time-scale or the expect checks, run
    // on in the same frame; the first that leaves a move, a wait or a shot ends the turn.
    if (hands_.SendNextMove() || waitFrames_ > 0 || pendingShot_) return;
  }
  if (!finished_ && !busy_) Finish();
}

// True means the action needs no Continue; false makes it busy until Continue returns true. True
// does not mean success: a failed check calls Fail and returns true as well.
bool ScriptRunner::Start(const ScriptAction& a) {
  const float now = engine::Time::unscaledTime();
  switch (a.kind) {
    case Kind::Click:
      ClickNamed(a.text);
      return true;
    case Kind::TapPair:
      pairsLeft_ = 1;
      return NextPair();
    case Kind::TapPairs:
      pairsLeft_ = a.count;
      return NextPair();
    case Kind::PlayToEnd:
      player().hand().Begin(player().PlayToEnd(a.number));
      return false;
    case Kind::TapOne:
      player().hand().Begin(player().TapOne());
      return false;
    case Kind::TapWrongPair:
      player().hand().Begin(player().TapWrongPair());
      return false;
    case Kind::TapDesign:
      player().hand().Begin(player().TapDesign(a.text));
      return false;
    case Kind::Drag: {
      const glm::vec2 screen = engine::Screen::size();
      player().hand().Begin(player().Drag(a.from * screen, a.to * screen, a.count));
      return true;
    }
    case Kind::Wheel:
      runtime_.synthetic().Wheel(a.number);
      // Leaves a whole extra frame between this input and the next action, so a check that follows
      // sees a game that has ticked with it.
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
      const GameBlock* block = Player::CurrentBlock();
      // No block at all counts as 0 cubes, so "expect-cubes 0" passes then too.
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
  // The hand is done when its play has no move left after the one that asked for the quit.
  HandMove move;
  const bool handDone = !busy_ && !player().hand().Next(move);
  const bool waitsNext =
      handDone && next_ < script_.actions.size() && script_.actions[next_].kind == Kind::WaitQuit;
  // Its last action done, the script is at its end whatever that action set off.
  const bool atTheEnd = handDone && next_ == script_.actions.size();
  // Three quits are expected: during wait-quit, just before it, and after the last action. In the
  // last two the hand must have no move left, or the quit came in the middle of a tap or drag.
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
    case Kind::TapDesign:
      return PlayEnded();
    case Kind::Wait:
      // Frame times added up as floats can land a hair below the deadline; without the margin the
      // wait could run a frame long.
      return now + engine::Time::kDueEpsilon >= deadline_;
    case Kind::WaitQuit:
      // The timeout is the only thing decided here; success comes through GameQuit, which sees
      // this action busy and finishes the script.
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

bool ScriptRunner::NextPair() {
  const GameBlock* block = Player::CurrentBlock();
  // Only "all" stops at an empty block. "tap-pairs 3" on a block with two pairs still begins a
  // third ClearPair, and with no block at all a play is begun too.
  if (pairsLeft_ == 0 || (pairsLeft_ == ScriptAction::kAllPairs && block && block->cubes.empty()))
    return true;
  player().hand().Begin(player().ClearPair());
  return false;
}

bool ScriptRunner::PlayEnded() {
  if (player().hand().Playing()) return false;
  if (!player().hand().Result()) {
    Fail(player().problem());
    return true;
  }
  const Kind kind = current().kind;
  if (kind != Kind::TapPair && kind != Kind::TapPairs) return true;
  // kAllPairs is -1 and is not counted down. A count of 3 goes 2, 1, 0, and at 0 NextPair returns
  // true without beginning a play.
  if (pairsLeft_ > 0) --pairsLeft_;
  return NextPair();
}

std::optional<glm::vec2> ScriptRunner::TapPointOf(const Cube& cube) {
  if (const GameBlock* block = Player::CurrentBlock()) player().sight().Note(*block);
  return player().sight().TapPoint(cube);
}

// On null Fail has been called already, so callers just return.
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
  // What lies under the point may be the object itself, a child of it such as a button's label, or
  // something whose press goes to the object. Anything else is a cover, and the script fails
  // rather than tap it.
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
  // Interface elements are clicked at the centre of their rectangle, cubes at a point the sight
  // finds. Any other object leaves the point empty and is reported as not on screen.
  if (engine::UiLayout::CanvasOf(*object)) {
    point = engine::UiLayout::ScreenRectOf(*object).center();
  } else if (const Cube* cube = object->GetComponent<Cube>()) {
    point = TapPointOf(*cube);
  }
  if (!point) {
    Fail(name + " is not on screen");
    return false;
  }
  if (!Reaches(*object, *point)) return false;
  player().hand().Begin(player().TapAt(*point));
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
  // For a track from x 100 with a width of 200, an f of 0.25 gives 150 left to right and 250 right
  // to left. The other axis stays at the centre.
  auto along = [&](float f) {
    glm::vec2 point = track.center();
    point[axis] = track.min[axis] + track.size[axis] * (reversed ? 1.0f - f : f);
    return point;
  };
  // Held a little inside the track's ends, where a pixel's rounding cannot miss the slider.
  glm::vec2 from = along(slider->normalizedValue());
  // On a track from 100 to 300, a value of 0 takes hold at 103 and a value of 1 at 297. Only the
  // start is pulled in; the drag still aims at the exact fraction, so 0 and 1 mean the true ends.
  from[axis] = glm::clamp(from[axis], track.min[axis] + kSliderGripInset,
                          track.min[axis] + track.size[axis] - kSliderGripInset);
  if (!Reaches(*object, from)) return false;
  player().hand().Begin(player().Drag(from, along(fraction), ScriptAction::kDefaultDragSteps));
  return true;
}

void ScriptRunner::AfterDraw() {
  if (!pendingShot_) return;
  // The path is copied before the reset destroys it. Clearing the request ahead of the save means
  // a failed one is not tried again in the next frame.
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
  if (const GameBlock* block = Player::CurrentBlock()) {
    player().sight().Note(*block);
    for (const Cube* cube : block->cubes) {
      if (shot.cubePixels.size() >= kMostSamples) break;
      const std::optional<glm::vec2> point = player().sight().TapPoint(*cube);
      if (!point) continue;
      // A point on the far edge, x 1280 in a width of 1280, would lie outside the picture and is
      // pulled back to 1279.
      const glm::ivec2 pixel = glm::clamp(glm::ivec2(glm::floor(*point)), glm::ivec2(0), size - 1);
      // cubePixels and background grow together, so the same index in both belongs to one cube;
      // CheckDrawn relies on it.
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
  // Keeps the top four bits of each channel, so near shades count as one colour: (200, 100, 50)
  // becomes 12, 6, 3 and the key 3171. A picture with fewer than kDrawnColours keys counts as
  // blank.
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
    // The largest channel difference decides: 30 steps of 255 in one channel are enough, 10 in all
    // three are not, the limit being 24.
    if (std::max({difference.r, difference.g, difference.b}) > kBlockContrast) ++onBlock;
  }
  // With no cube in view there is nothing to compare, and the picture passes on its colours alone.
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
