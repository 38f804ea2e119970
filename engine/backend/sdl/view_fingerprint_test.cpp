#include "engine/backend/sdl/view_fingerprint.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_test_scene.h"

namespace engine::sdl {
namespace {

// The loop redraws an idle window only when the fingerprint moves: every change to how an
// image is drawn must move it, or the change waits for the next unrelated redraw.
TEST(ViewFingerprintTest, EveryChangeToHowAnImageIsDrawnChangesIt) {
  struct Case {
    const char* name;
    std::function<void(Image&)> change;
  };
  const Case cases[] = {
      {"grey-scale on", [](Image& i) { i.SetMaterial(std::string(Image::kGreyScaleMaterial)); }},
      {"colour", [](Image& i) { i.SetColor(glm::vec4(0.5f)); }},
      {"sprite",
       [](Image& i) {
         i.SetSprite(Sprite{"design", "atlas", Rect{}});
       }},
      {"fill", [](Image& i) { i.SetFillAmount(0.5f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    SceneObject* canvas = engine::testing::MakeCanvas("canvas");
    auto* image =
        engine::testing::MakeImage("slot", canvas, {10, 10}, {50, 50})->GetComponent<Image>();
    world.Tick(0.0f);
    ViewFingerprint fingerprint;
    const std::uint64_t before = fingerprint.Take(glm::vec3(0.0f), glm::vec3(0.0f));
    EXPECT_EQ(fingerprint.Take(glm::vec3(0.0f), glm::vec3(0.0f)), before);  // nothing moved
    c.change(*image);
    EXPECT_NE(fingerprint.Take(glm::vec3(0.0f), glm::vec3(0.0f)), before);
  }
}

}  // namespace
}  // namespace engine::sdl
