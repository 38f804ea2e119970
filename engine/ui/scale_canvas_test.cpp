// The fit of a root canvas to the window's shape: the row of the table each shape gets.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/ui/scale_canvas.h"

namespace engine {
namespace {

struct ScaleCase {
  int width;
  int height;
  glm::vec2 resolution;
  float match;
};

TEST(ScaleCanvasTest, EachWindowShapeGetsItsRowOfTheTable) {
  const ScaleCase cases[] = {
      {1080, 1920, {800, 480}, 0},
      {540, 960, {800, 480}, 0},
      {768, 1024, {1075.2f, 806.4f}, 0.1f},
      {1440, 2960, {800, 400}, 0},
      {1080, 2160, {800, 400}, 0},
      {1080, 2520, {800, 480}, 0},
      {1920, 1080, {480, 1500}, 0.916f},
      {1280, 720, {480, 1500}, 0.916f},
      {2000, 1000, {480, 1500}, 0.916f},
      {1600, 1056, {480, 1500}, 0.909f},
      // 3:2 rounds to 0.67, which the table does not name.
      {1500, 1000, {480, 1500}, 0.924f},
      {1024, 768, {480, 1500}, 0.897f},
      {1000, 1000, {480, 1500}, 0.924f},
  };
  for (const ScaleCase& c : cases) {
    glm::vec2 resolution(0);
    float match = -1;
    ASSERT_TRUE(ScaleCanvas::SettingsFor(glm::vec2(c.width, c.height), resolution, match))
        << c.width << "x" << c.height;
    EXPECT_EQ(resolution, c.resolution) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(match, c.match) << c.width << "x" << c.height;
  }
  glm::vec2 resolution(0);
  float match = 0;
  EXPECT_FALSE(ScaleCanvas::SettingsFor(glm::vec2(1000, 1500), resolution, match));
}

}  // namespace
}  // namespace engine
