/*
 * Builds blocks of cubes as model matrices and checks which cubes, or which of their faces, the
 * finder reports as covered. Block makes the placements, with a callback that can disturb or drop
 * single cubes, and Enclosed counts the flags that a fresh finder sets. Expected values rest on
 * the order in which Block lists its cubes, since the finder takes its lattice from the one in the
 * middle of the list.
 */
#include "engine/backend/sdl/enclosed_cubes.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::sdl {
namespace {

// A block of `size`³ unit cubes of side `side` with no gap between them, turned by `turn` and
// placed at `at`; `change` may move, turn or drop cube (x, y, z) (it returns false to drop it).
using Change = std::function<bool(glm::ivec3, glm::mat4&)>;

// x runs fastest, then y, then z, so in a full block cube (x, y, z) has index x + size * (y + size
// * z). A `spacing` larger than `side` leaves gaps.
std::vector<glm::mat4> Block(int size, float side, const glm::quat& turn, glm::vec3 at,
                             float spacing, const Change& change = {}) {
  std::vector<glm::mat4> placements;
  const glm::mat4 whole = glm::translate(glm::mat4(1.0f), at) * glm::mat4_cast(turn);
  for (int z = 0; z < size; ++z)
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        glm::mat4 cube = whole * glm::translate(glm::mat4(1.0f), glm::vec3(x, y, z) * spacing) *
                         glm::scale(glm::mat4(1.0f), glm::vec3(side));
        // The callback gets the finished matrix: adding to m[3] moves the cube along the world's
        // axes, while glm::rotate and glm::scale act in the cube's own.
        if (change && !change({x, y, z}, cube)) continue;
        placements.push_back(cube);
      }
  return placements;
}

int Enclosed(const std::vector<glm::mat4>& placements) {
  EnclosedCubes finder;
  std::vector<std::uint8_t> enclosed;
  finder.Find(placements, enclosed);
  EXPECT_EQ(enclosed.size(), placements.size());
  // The flags are 0 or 1, so their sum is the number of enclosed cubes.
  return std::accumulate(enclosed.begin(), enclosed.end(), 0);
}

// A tilted axis, so that no edge of the block lines up with a world axis.
const glm::quat kTurned = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3)));
// glm's constructor takes w first, so this is the identity.
const glm::quat kUnturned{1, 0, 0, 0};

bool IsCentre(glm::ivec3 at) {
  return at == glm::ivec3(1);
}

struct Case {
  const char* what;
  std::vector<glm::mat4> placements;
  int enclosed;
};

TEST(EnclosedCubesTest, OnlyCubesCoveredOnAllSixFacesAreEnclosed) {
  // A full block of n a side encloses (n - 2)³ cubes: 12 gives 10³ = 1000. Losing a face neighbour
  // of the centre bares it, while losing an edge neighbour does not.
  const Case cases[] = {
      {"3x3x3: the centre", Block(3, 1, kUnturned, {}, 1), 1},
      {"4x4x4: the inner 2x2x2", Block(4, 1, kUnturned, {0, 0, 9}, 1), 8},
      {"8x8x8: the inner 6x6x6", Block(8, 1, kUnturned, {-3.5f, -3.5f, 20}, 1), 216},
      {"12x12x12 turned and scaled", Block(12, 0.3f, kTurned, {1, -2, 7}, 0.3f), 1000},
      {"a face neighbour missing",
       Block(3, 1, kUnturned, {}, 1,
             [](glm::ivec3 at, glm::mat4&) { return at != glm::ivec3(1, 1, 0); }),
       0},
      {"only an edge neighbour missing",
       Block(3, 1, kTurned, {}, 1,
             [](glm::ivec3 at, glm::mat4&) { return at != glm::ivec3(0, 1, 0); }),
       1},
      {"a neighbour shaking off its place",
       Block(3, 1, kUnturned, {}, 1,
             [](glm::ivec3 at, glm::mat4& m) {
               // 0.05 of an edge, fifty times the finder's tolerance of 0.001.
               if (at == glm::ivec3(1, 2, 1)) m[3].x += 0.05f;
               return true;
             }),
       0},
      {"a neighbour turned on its place",
       Block(3, 1, kTurned, {}, 1,
             [](glm::ivec3 at, glm::mat4& m) {
               // The cube keeps its cell's position but its edges point elsewhere, so it is
               // rejected by shape.
               if (at == glm::ivec3(2, 1, 1)) m = glm::rotate(m, 0.5f, glm::vec3(0, 1, 0));
               return true;
             }),
       0},
      {"a smaller neighbour",
       Block(3, 1, kUnturned, {}, 1,
             [](glm::ivec3 at, glm::mat4& m) {
               if (at == glm::ivec3(1, 1, 2)) m = glm::scale(m, glm::vec3(0.9f));
               return true;
             }),
       0},
      {"the centre itself turned",
       Block(3, 1, kUnturned, {}, 1,
             [](glm::ivec3 at, glm::mat4& m) {
               // The centre is index 13 of 27, the very cube the finder takes as its reference.
               // The lattice turns with it, and the other 26 cubes are the ones that fall off.
               if (IsCentre(at)) m = glm::rotate(m, 0.3f, glm::vec3(1, 0, 0));
               return true;
             }),
       0},
      {"gaps between the cubes", Block(3, 1, kUnturned, {}, 1.1f), 0},
      {"fewer than seven cubes", Block(1, 1, kUnturned, {}, 1), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Enclosed(c.placements), c.enclosed) << c.what;
}

// The faces with a cube pressed against them, along the cube's own axes: what the block's draw
// leaves out.
TEST(EnclosedCubesTest, AFaceIsCoveredOnlyByASolidCubeOfItsSizeAndTurnAgainstIt) {
  using F = EnclosedCubes::Face;
  struct FaceCase {
    const char* what;
    std::vector<glm::mat4> placements;
    std::size_t cube;
    std::uint8_t covered;
  };
  // Cube 0 sits at the block's lowest corner, so it has neighbours only towards +x, +y and +z.
  const auto corner = F::kRight | F::kTop | F::kBack;
  // In a 3x3x3 block index 13 is the centre (1, 1, 1), and index 4 is (1, 1, 0), which lacks only
  // its -z neighbour.
  const FaceCase cases[] = {
      {"two side by side: the left one's right face",
       Block(2, 1, kTurned, {}, 1,
             [](glm::ivec3 at, glm::mat4&) { return at.y == 0 && at.z == 0; }),
       0, F::kRight},
      {"two side by side: the right one's left face",
       Block(2, 1, kTurned, {}, 1,
             [](glm::ivec3 at, glm::mat4&) { return at.y == 0 && at.z == 0; }),
       1, F::kLeft},
      {"3x3x3: a corner cube", Block(3, 1, kUnturned, {}, 1), 0, static_cast<std::uint8_t>(corner)},
      {"3x3x3 turned and scaled: the centre", Block(3, 0.3f, kTurned, {1, -2, 7}, 0.3f), 13,
       EnclosedCubes::kAllFaces},
      {"3x3x3: the middle of the front face", Block(3, 1, kUnturned, {}, 1), 4,
       static_cast<std::uint8_t>(EnclosedCubes::kAllFaces & ~F::kFront)},
      {"a neighbour shaking off its place covers nothing",
       Block(2, 1, kUnturned, {}, 1,
             [](glm::ivec3 at, glm::mat4& m) {
               // With two cubes left the reference is index 1, the shaken one, so it is cube 0
               // that lands off the lattice.
               if (at == glm::ivec3(1, 0, 0)) m[3].y += 0.05f;
               return at.y == 0 && at.z == 0;
             }),
       0, 0},
      {"a smaller neighbour covers nothing",
       Block(2, 1, kUnturned, {}, 1,
             [](glm::ivec3 at, glm::mat4& m) {
               // The reference is again the altered cube; cube 0, with edges of 1 against 0.9,
               // does not match its shape.
               if (at == glm::ivec3(1, 0, 0)) m = glm::scale(m, glm::vec3(0.9f));
               return at.y == 0 && at.z == 0;
             }),
       0, 0},
      {"gaps between the cubes", Block(2, 1, kUnturned, {}, 1.1f), 0, 0},
      {"a lone cube", Block(1, 1, kUnturned, {}, 1), 0, 0},
  };
  for (const FaceCase& c : cases) {
    EnclosedCubes finder;
    std::vector<std::uint8_t> covered;
    finder.FindCovered(c.placements, covered);
    ASSERT_EQ(covered.size(), c.placements.size()) << c.what;
    EXPECT_EQ(int(covered[c.cube]), int(c.covered)) << c.what;
  }
}

TEST(EnclosedCubesTest, CubesOnASphereAreNeverEnclosed) {
  std::vector<glm::mat4> placements;
  for (int i = 0; i < 200; ++i) {
    const float a = static_cast<float>(i) * 0.37f;
    const float b = static_cast<float>(i) * 0.11f;
    const glm::vec3 at =
        4.0f * glm::vec3(std::cos(a) * std::sin(b), std::cos(b), std::sin(a) * std::sin(b));
    // The small nudge matters for cube 0 at (0, 4, 0): without it the view direction would be
    // parallel to the up vector, and no sideways axis could be derived from the two.
    placements.push_back(glm::translate(glm::mat4(1.0f), at) *
                         glm::mat4_cast(glm::quatLookAt(glm::normalize(at + 0.01f), {0, 1, 0})));
  }
  EXPECT_EQ(Enclosed(placements), 0);
}

TEST(EnclosedCubesTest, AFinderUsedAgainForgetsTheLastFrame) {
  EnclosedCubes finder;
  std::vector<std::uint8_t> enclosed;
  finder.Find(Block(5, 1, kUnturned, {}, 1), enclosed);
  EXPECT_EQ(std::accumulate(enclosed.begin(), enclosed.end(), 0), 27);
  // The dropped cube is the centre's lower neighbour. Its cell was taken in the 5x5x5 block as
  // well, so a cell surviving from the first call would fill the hole and give 1 instead of 0.
  finder.Find(Block(3, 1, kTurned, {2, 0, 0}, 1,
                    [](glm::ivec3 at, glm::mat4&) { return at != glm::ivec3(1, 0, 1); }),
              enclosed);
  EXPECT_EQ(std::accumulate(enclosed.begin(), enclosed.end(), 0), 0);
}

}  // namespace
}  // namespace engine::sdl
