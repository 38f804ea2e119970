/*
 * Turns the aims of a play into presses, moves and releases of one hand, one a frame. A search
 * looks through the sight, drags the block round when nothing suits and looks again; a tap then
 * asks the sight for a point on the cube found. The larger plays await these small ones and judge
 * success by the game's own state or its announcement of a match, since a delivered tap alone
 * proves nothing. The turn count and the last problem are shared by all of them.
 */
#include "game/player/player.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/app/screen.h"
#include "engine/input/pointer_input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/game_time.h"
#include "engine/ui/ui_layout.h"
#include "game/block/cube.h"
#include "game/block/game_block.h"
#include "game/player/cube_builder_play.h"
#include "game/player/match_it_play.h"
#include "game/rules/cube_builder.h"
#include "game/rules/game.h"
#include "game/rules/match_it.h"
#include "game/screens/game_ui.h"
#include "game/screens/ui_manager.h"

namespace {

bool InBlock(const GameBlock& block, const Cube* cube) {
  return std::find(block.cubes.begin(), block.cubes.end(), cube) != block.cubes.end();
}

bool Chosen(const GameBlock& block, const Cube* cube) {
  return std::find(block.selectedCubes.begin(), block.selectedCubes.end(), cube) !=
         block.selectedCubes.end();
}

bool InPlay() {
  return UIManager::GetState() == UIManager::State::gameInProgress;
}

std::string AfterTurns(const char* what) {
  return std::string(what) + " after " + std::to_string(Player::kTurnAttempts) + " turns";
}

// The press at `point` belongs to `object` when it lands on it, inside it, or on the object
// whose handlers it would reach.
bool TakesPressAt(const engine::SceneObject& object, glm::vec2 point) {
  const engine::SceneObject* under = engine::PointerInput::ObjectUnder(point);
  if (!under) return false;
  return under == &object || under->IsDescendantOf(&object) ||
         engine::PointerInput::PressTargetUnder(point) == &object;
}

}  // namespace

// The text stays until the next failure replaces it, so a play that recovers and ends true can
// leave an earlier reason behind. Read it only after a play has ended false.
bool Player::Fail(std::string why) {
  problem_ = std::move(why);
  return false;
}

GameBlock* Player::CurrentBlock() {
  Game* game = Game::current();
  return game ? game->gameBlock() : nullptr;
}

// A Match It game that has no target at the moment falls back to any design, as the other games
// do.
int Player::DesignToTap() {
  const auto* matchIt = dynamic_cast<const MatchIt*>(Game::current());
  const Cube* target = matchIt ? matchIt->cubeToMatch() : nullptr;
  return target ? target->textureIndex() : kAnyDesign;
}

// The result is a reference, so with no block it refers to the empty member list rather than to a
// temporary.
const std::vector<Cube*>& Player::VisibleCubes() {
  const GameBlock* block = CurrentBlock();
  return block ? sight_.VisibleCubes(*block) : none_;
}

bool Player::FindVisiblePair(Cube*& first, Cube*& second, int design) {
  const GameBlock* block = CurrentBlock();
  return block && sight_.FindPair(*block, first, second, design);
}

// The point is worked out when the tap starts, so a second tap of a pair is aimed only after the
// first has been delivered.
Play Player::Tap(Cube& cube) {
  if (const GameBlock* block = CurrentBlock()) sight_.Note(*block);
  const std::optional<glm::vec2> point = sight_.TapPoint(cube);
  if (!point) co_return Fail("the cube to tap does not show");
  co_return co_await TapAt(*point);
}

// True means that both moves were delivered, a frame each, not that the game accepted them;
// callers that care check the outcome themselves.
Play Player::TapAt(glm::vec2 point) {
  co_await hand_.Press(point);
  co_await hand_.Release(point);
  co_return true;
}

// The name is taken by value because a play starts only when awaited and must own what it reads
// after that.
Play Player::TapControl(std::string name) {
  const engine::SceneObject* object = engine::World::Current().Find(name);
  if (!object) co_return Fail("nothing is named " + name);
  // A window on its way out is drawn a moment longer, but is not there for the hand.
  const auto* screen = object->GetComponentInParent<GameUI>();
  if (!object->activeInHierarchy() || (screen && !screen->IsShown()))
    co_return Fail(name + " is not shown");
  if (!engine::UiLayout::CanvasOf(*object)) co_return Fail(name + " is no interface control");
  const glm::vec2 point = engine::UiLayout::ScreenRectOf(*object).center();
  if (!TakesPressAt(*object, point)) co_return Fail(name + " is covered");
  co_return co_await TapAt(point);
}

// The last move lands exactly on the end point: from 0 to 60 in 6 steps it goes 10, 20 and so on
// to 60. With no steps it is a press and a release alone.
Play Player::Drag(glm::vec2 from, glm::vec2 to, int steps) {
  co_await hand_.Press(from);
  for (int i = 1; i <= steps; ++i)
    co_await hand_.MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  co_await hand_.Release(to);
  co_return true;
}

Play Player::TurnBlock() {
  static constexpr glm::vec2 kDirections[] = {{1, 0}, {1, 0}, {1, 0}, {0, 1}, {1, 0}, {0, -1}};
  // The count carries on across searches, so a new one continues the cycle of six directions where
  // the last stopped.
  const auto turn = static_cast<std::size_t>(turns_++);
  const glm::vec2 direction = kDirections[turn % std::size(kDirections)];
  const glm::vec2 screen = engine::Screen::size();
  // A drag spans 40% of the screen, centred: on one 1000 by 500, a sideways turn runs from x 300
  // to 700 at y 250.
  const glm::vec2 offset = direction * screen * 0.2f;
  co_return co_await Drag(screen * 0.5f - offset, screen * 0.5f + offset, kDragSteps);
}

Play Player::WatchFrames(int frames) {
  for (int frame = 0; frame < frames; ++frame) co_await hand_.Watch();
  co_return true;
}

// A part of a frame counts as a whole one: 0.51 seconds at 60 frames a second is 30.6 frames, so
// 31 are watched. Zero seconds watches none.
Play Player::WatchFor(float seconds) {
  // Rounded so that half a second at 60 frames a second is exactly 30 frames despite floats.
  const int frames = static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4f));
  co_return co_await WatchFrames(frames);
}

Play Player::TapNextPair(int design) {
  Cube* first = nullptr;
  Cube* second = nullptr;
  // The look fills both cubes in this play's own frame, which stays alive while the search is
  // awaited. With 24 turns allowed there are up to 25 looks, the last after the final turn.
  if (!co_await LookAround([&] { return FindVisiblePair(first, second, design); }))
    co_return Fail(AfterTurns("no matching pair shows"));
  if (!co_await Tap(*first)) co_return false;
  co_return co_await Tap(*second);
}

Play Player::FinishChosen() {
  GameBlock* block = CurrentBlock();
  if (!block || block->selectedCubes.size() != 1) co_return Fail("no one cube is chosen");
  const Cube* chosen = block->selectedCubes.front().Get();
  Cube* twin = nullptr;
  // Looks for one particular cube's twin, where a pair search could settle on another design.
  // Cubes still flying in are passed over.
  const auto twinShows = [&] {
    sight_.Note(*block);
    for (Cube* cube : block->cubes) {
      if (cube == chosen || !cube->Matches(*chosen) || cube->IsFlyingIn()) continue;
      if (sight_.TapPoint(*cube)) {
        twin = cube;
        return true;
      }
    }
    return false;
  };
  if (!co_await LookAround(twinShows)) co_return Fail(AfterTurns("the chosen cube's twin shows"));
  co_return co_await Tap(*twin);
}

Play Player::ClearPair() {
  GameBlock* block = CurrentBlock();
  if (!block) co_return Fail("no game is being played");
  if (block->cubes.empty()) co_return Fail("the block is empty: no pair left to tap");
  // A block may keep its matched cubes (switched off), so a pair is cleared when the game says.
  bool matched = false;
  // Listening begins before any tap, so a match announced during the frame of the release is not
  // missed.
  const auto matches = Game::PairMatched.Add([&matched](Cube*, Cube*) { matched = true; });
  if (block->selectedCubes.empty()) {
    // Match It goes its own way only when nothing is chosen, and its answer comes from the cube
    // count, not from the announcement.
    if (dynamic_cast<MatchIt*>(Game::current())) {
      MatchItPlay matchIt(*this);
      co_return co_await matchIt.PlayTarget();
    }
    if (co_await TapNextPair()) co_return matched || Fail("a pair was tapped but not cleared");
    // Its twin hid behind the first as that was chosen: it is looked for from here.
    if (block->selectedCubes.size() != 1) co_return false;
  }
  if (!co_await FinishChosen()) co_return false;
  co_return matched || Fail("a pair was tapped but not cleared");
}

Play Player::TapOne() {
  GameBlock* block = CurrentBlock();
  if (!block) co_return Fail("no game is being played");
  Cube* first = nullptr;
  Cube* second = nullptr;
  const int design = DesignToTap();
  if (!co_await LookAround([&] { return FindVisiblePair(first, second, design); }))
    co_return Fail(AfterTurns("no matching pair shows"));
  if (!co_await Tap(*first)) co_return false;
  // The twin had to show for the search to succeed, but it is left untapped.
  co_return Chosen(*block, first) || Fail("the cube tapped was not chosen");
}

Play Player::TapWrongPair() {
  GameBlock* block = CurrentBlock();
  if (!block) co_return Fail("no game is being played");
  // A cube chosen earlier would be paired with the first tap, and the two cubes picked here would
  // not be the pair tested.
  if (!block->selectedCubes.empty()) co_return Fail("a wrong pair needs no cube chosen");
  Cube* first = nullptr;
  Cube* second = nullptr;
  if (!co_await LookAround([&] { return sight_.FindMismatch(*block, first, second); }))
    co_return Fail(AfterTurns("no two designs show"));
  // The second tap is not begun when the first fails; if only the second fails, the first cube may
  // be left chosen.
  if (!co_await Tap(*first) || !co_await Tap(*second)) co_return false;
  co_return (InBlock(*block, first) && InBlock(*block, second)) ||
      Fail("a wrong pair was tapped and a cube of it left the block");
}

Play Player::TapDesign(std::string design) {
  GameBlock* block = CurrentBlock();
  if (!block) co_return Fail("no game is being played");
  // Checked over the whole block, hidden cubes included, so a design that is not there fails at
  // once instead of after 24 turns.
  const bool held = std::any_of(block->cubes.begin(), block->cubes.end(),
                                [&](const Cube* c) { return Sight::DesignName(*c) == design; });
  if (!held) co_return Fail("the block holds no cube of " + design);
  Cube* cube = nullptr;
  if (!co_await LookAround([&] { return (cube = sight_.FindDesign(*block, design)) != nullptr; }))
    co_return Fail(AfterTurns(("no cube of " + design + " shows").c_str()));
  co_return co_await Tap(*cube);
}

// Time is checked between pairs, so a pair already begun is finished even if it runs past the
// limit.
Play Player::PlayToEnd(float maxSeconds) {
  if (auto* builder = dynamic_cast<CubeBuilder*>(Game::current())) {
    CubeBuilderPlay play(*this, *builder);
    co_return co_await play.PlayToEnd(maxSeconds);
  }
  const float until = engine::Time::time() + maxSeconds;
  while (InPlay() && engine::Time::time() < until) {
    // Fetched anew on each pass. While there is no block or it is empty, a frame must be watched:
    // without that await the loop would spin with game time standing still.
    const GameBlock* block = CurrentBlock();
    if (!block || block->cubes.empty()) {
      co_await hand_.Watch();
      continue;
    }
    if (!co_await ClearPair()) co_return false;
  }
  co_return !InPlay() || Fail("the game did not end in time");
}
