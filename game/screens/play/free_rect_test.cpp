// The room the display leaves: of the rectangles clear of every part, the one with the widest
// narrower side, then the largest area.

#include "game/screens/play/free_rect.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

engine::Rect Box(float x0, float y0, float x1, float y1) {
  return engine::Rect::FromMinMax({x0, y0}, {x1, y1});
}

TEST(FreeRectTest, TheRoomLeftIsTheClearRectangleARoundThingFitsBest) {
  struct Case {
    const char* what;
    engine::Rect screen;
    std::vector<engine::Rect> parts;
    engine::Rect room;
  };
  const Case cases[] = {
      {"nothing on the screen", Box(0, 0, 100, 100), {}, Box(0, 0, 100, 100)},
      {"a panel across the top", Box(0, 0, 100, 100), {Box(0, 80, 100, 100)}, Box(0, 0, 100, 80)},
      {"a slider down a portrait screen's side",
       Box(0, 0, 100, 200),
       {Box(90, 40, 100, 160)},
       Box(0, 0, 90, 200)},
      // Under the panel and beside the preview is wider across than under both.
      {"a panel and a preview in landscape",
       Box(0, 0, 200, 100),
       {Box(60, 80, 140, 100), Box(0, 60, 10, 90)},
       Box(10, 0, 200, 80)},
      // Beside the preview would be narrower than under it.
      {"a panel and a preview in portrait",
       Box(0, 0, 100, 200),
       {Box(0, 180, 100, 200), Box(0, 150, 20, 190)},
       Box(0, 0, 100, 150)},
      {"a part with no area", Box(0, 0, 100, 100), {Box(50, 0, 50, 100)}, Box(0, 0, 100, 100)},
      {"parts beyond the screen count only where they reach it",
       Box(0, 0, 100, 100),
       {Box(-50, 90, 150, 150)},
       Box(0, 0, 100, 90)},
      {"no room at all", Box(0, 0, 100, 100), {Box(-1, -1, 101, 101)}, Box(0, 0, 100, 100)},
  };
  for (const Case& c : cases) {
    const engine::Rect room = LargestFreeRect(c.screen, c.parts);
    EXPECT_EQ(room, c.room) << c.what << ": got " << room.min.x << "," << room.min.y << " "
                            << room.size.x << "x" << room.size.y;
  }
}

}  // namespace
