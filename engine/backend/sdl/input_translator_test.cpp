#include "engine/backend/sdl/input_translator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/pointer_input.h"
#include "engine/scene/world.h"

namespace engine::sdl {
namespace {

// A high-DPI window: 640x360 points drawn in 1280x720 pixels.
class InputTranslatorTest : public ::testing::Test {
 protected:
  InputTranslatorTest() {
    input.SetViewport({640, 360}, {1280, 720});
    zoomSubscription = input.onZoom.Add([this](float step) { zooms.push_back(step); });
    backSubscription = input.onBack.Add([this] { ++backs; });
    closeSubscription = input.onCloseRequested.Add([this] { ++closes; });
    quitSubscription = input.onQuitRequested.Add([this] { ++quits; });
    fullscreenSubscription = input.onToggleFullscreen.Add([this] { ++fullscreens; });
    stepSubscription = input.onStepSideways.Add([this](int step) { steps.push_back(step); });
    confirmSubscription = input.onConfirm.Add([this] { ++confirms; });
    focusSubscription = input.onFocusStep.Add([this](int step) { focusSteps.push_back(step); });
  }

  // Hands the events over and lets the runtime deliver them.
  void Feed(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) EXPECT_TRUE(input.Handle(e));
    PointerInput::DeliverQueued(0.0f);
  }

  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = which;
    }
    return e;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Key(SDL_Keycode key, bool repeat = false, Uint16 modifiers = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = modifiers;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }

  World world;
  InputTranslator input;
  std::vector<float> zooms;
  int backs = 0;
  int closes = 0;
  int quits = 0;
  int fullscreens = 0;
  int confirms = 0;
  std::vector<int> focusSteps;
  Subscription confirmSubscription, focusSubscription;
  std::vector<int> steps;
  Subscription zoomSubscription, backSubscription, closeSubscription, fullscreenSubscription,
      quitSubscription, stepSubscription;
};

TEST_F(InputTranslatorTest, AHoveringMouseLeavingTheWindowGoesOffItAndAHeldOneStays) {
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  Feed({Mouse(SDL_MOUSEMOTION, 100, 60)});
  EXPECT_FALSE(input.Handle(leave));
  PointerInput::DeliverQueued(0.0f);
  EXPECT_EQ(PointerInput::Position(0), glm::vec2(-1, -1));

  // Left in the same frame as the press, before the runtime has had it: still held.
  EXPECT_TRUE(input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 60)));
  EXPECT_FALSE(input.Handle(leave));
  PointerInput::DeliverQueued(0.0f);
  EXPECT_EQ(PointerInput::Position(0), glm::vec2(200, 600));
  EXPECT_TRUE(PointerInput::IsHeld(0));
}

// A scripted run hears its own hand only: the display's pointer, moved by windows opening
// under it, neither presses, moves nor leaves.
TEST_F(InputTranslatorTest, HearingOnlyTheSyntheticMouseIgnoresTheDisplaysPointer) {
  input.HearOnlySyntheticMouse(true);
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  Feed({Mouse(SDL_MOUSEBUTTONDOWN, 100, 60, InputTranslator::kSyntheticMouse)});
  Feed({Mouse(SDL_MOUSEMOTION, 320, 180), Mouse(SDL_MOUSEBUTTONUP, 320, 180)});
  EXPECT_FALSE(input.Handle(leave));
  PointerInput::DeliverQueued(0.0f);
  EXPECT_TRUE(PointerInput::IsHeld(0));
  EXPECT_EQ(PointerInput::Position(0), glm::vec2(200, 600));
  Feed({Mouse(SDL_MOUSEBUTTONUP, 100, 60, InputTranslator::kSyntheticMouse)});
  EXPECT_FALSE(PointerInput::IsHeld(0));
}

TEST_F(InputTranslatorTest, TheMouseLandsInDrawablePixelsFromTheBottomLeft) {
  Feed({Mouse(SDL_MOUSEBUTTONDOWN, 100, 60)});
  EXPECT_TRUE(PointerInput::IsHeld(0));
  EXPECT_EQ(PointerInput::Position(0), glm::vec2(200, 600));
  Feed({Mouse(SDL_MOUSEMOTION, 320, 180), Mouse(SDL_MOUSEBUTTONUP, 640, 360)});
  EXPECT_FALSE(PointerInput::IsHeld(0));
  EXPECT_EQ(PointerInput::Position(0), glm::vec2(1280, 0));
  // A pixel taken to window points and back lands on itself: scripts click through this.
  EXPECT_EQ(input.FromWindowPoint(glm::vec2(input.ToWindowPoint({400, 300}))), glm::vec2(400, 300));
}

TEST_F(InputTranslatorTest, MouseEventsMadeUpFromATouchAreNotASecondPointer) {
  Feed({Mouse(SDL_MOUSEBUTTONDOWN, 100, 60, SDL_TOUCH_MOUSEID)});
  EXPECT_FALSE(PointerInput::IsHeld(0));
  Feed({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f)});
  EXPECT_TRUE(PointerInput::IsHeld(0));
  EXPECT_EQ(PointerInput::Position(0), glm::vec2(320, 360));
}

TEST_F(InputTranslatorTest, FingersAreTheirOwnPointersUntilTheyLift) {
  Feed({Finger(SDL_FINGERDOWN, 11, 0.1f, 0.1f), Finger(SDL_FINGERUP, 11, 0.1f, 0.1f),
        Finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f)});
  // The first finger's slot is free again after its lift, so the next finger is pointer 0 too.
  EXPECT_TRUE(PointerInput::IsHeld(0));
  Feed({Finger(SDL_FINGERMOTION, 12, 0.75f, 0.25f)});
  EXPECT_EQ(PointerInput::Position(0), glm::vec2(960, 540));
}

TEST_F(InputTranslatorTest, APinchZoomsWithoutMovingOrTappingAnything) {
  Feed({Finger(SDL_FINGERDOWN, 1, 0.4f, 0.5f)});
  const glm::vec2 pressedAt = PointerInput::Position(0);
  Feed({Finger(SDL_FINGERDOWN, 2, 0.6f, 0.5f)});
  EXPECT_FALSE(PointerInput::IsHeld(1));  // the second finger never reaches the runtime
  Feed({Finger(SDL_FINGERMOTION, 1, 0.3f, 0.5f), Finger(SDL_FINGERMOTION, 2, 0.7f, 0.5f)});
  ASSERT_EQ(zooms.size(), 2u);
  EXPECT_GT(zooms[0], 0.0f);  // fingers apart: nearer
  EXPECT_EQ(PointerInput::Position(0), pressedAt);
  Feed({Finger(SDL_FINGERMOTION, 2, 0.65f, 0.5f)});
  EXPECT_LT(zooms.back(), 0.0f);  // together: farther
  // After the pinch the first finger stays put, then its lift ends its press.
  Feed({Finger(SDL_FINGERUP, 2, 0.65f, 0.5f), Finger(SDL_FINGERMOTION, 1, 0.1f, 0.9f)});
  EXPECT_EQ(PointerInput::Position(0), pressedAt);
  Feed({Finger(SDL_FINGERUP, 1, 0.1f, 0.9f)});
  EXPECT_FALSE(PointerInput::IsHeld(0));
}

TEST_F(InputTranslatorTest, TheWheelZoomsAndKeysAskForTheirActions) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 2.0f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Feed({wheel, Key(SDLK_ESCAPE), Key(SDLK_ESCAPE, true), Key(SDLK_AC_BACK), Key(SDLK_F11),
        Key(SDLK_RIGHT), Key(SDLK_RIGHT, true), Key(SDLK_LEFT), close, quit});
  EXPECT_EQ(zooms, std::vector<float>{-2.0f * InputTranslator::kWheelStep});
  EXPECT_EQ(backs, 2);  // a held key's repeats are not more presses
  EXPECT_EQ(fullscreens, 1);
  EXPECT_EQ(steps, (std::vector<int>{1, -1}));
  EXPECT_EQ(closes, 1);  // the close button asks; the system's quit is another matter
  EXPECT_EQ(quits, 1);
}

// The keys that answer a window: Return, keypad Enter and Space confirm, Tab steps the focus
// forwards and Shift+Tab (either shift) backwards; held keys do not repeat their action.
TEST_F(InputTranslatorTest, ConfirmAndFocusKeysAskForTheirActions) {
  Feed({Key(SDLK_RETURN), Key(SDLK_KP_ENTER), Key(SDLK_SPACE), Key(SDLK_SPACE, true), Key(SDLK_TAB),
        Key(SDLK_TAB, true), Key(SDLK_TAB, false, KMOD_LSHIFT), Key(SDLK_TAB, false, KMOD_RSHIFT)});
  EXPECT_EQ(confirms, 3);
  EXPECT_EQ(focusSteps, (std::vector<int>{1, -1, -1}));
  EXPECT_EQ(backs, 0);
}

}  // namespace
}  // namespace engine::sdl
