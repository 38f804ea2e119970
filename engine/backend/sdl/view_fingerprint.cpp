/*
 * Folds what the camera, the mesh and particle renderers and the interface would show into one
 * 64-bit hash. Take starts a fresh Mix and feeds it in a fixed order, so equal state gives an
 * equal number. Object addresses go in too, so a number means something only within the running
 * process. The two member lists are scratch space for the walk over canvases and their graphics,
 * kept between calls to reuse their storage.
 */
#include "engine/backend/sdl/view_fingerprint.h"

#include <bit>
#include <string_view>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace engine::sdl {
namespace {

// FNV-1a over whatever is fed in, a word at a time.
class Mix {
 public:
  // Feeds the low byte first and always all eight: 0x0102 goes in as 02, 01 and six zeros, and
  // each zero still multiplies the hash.
  void Add(std::uint64_t word) {
    for (int i = 0; i < 8; ++i) {
      value_ ^= (word >> (8 * i)) & 0xFF;
      value_ *= 0x100000001B3ull;
    }
  }
  // Hashes the bit pattern, so the smallest change counts, and 0.0 and -0.0 differ.
  void Add(float f) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f))); }
  void Add(const void* p) { Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
  void Add(glm::vec2 v) {
    Add(v.x);
    Add(v.y);
  }
  void Add(glm::vec3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  void Add(glm::vec4 v) {
    Add(glm::vec3(v));
    Add(v.w);
  }
  void Add(std::string_view text) {
    for (const char c : text) {
      value_ ^= static_cast<unsigned char>(c);
      value_ *= 0x100000001B3ull;
    }
    // The length marks where a text ends: "ab" then "c" hashes differently from "a" then "bc".
    Add(static_cast<std::uint64_t>(text.size()));
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xCBF29CE484222325ull;
};

}  // namespace

ViewFingerprint::ViewFingerprint() {
  canvases_.reserve(32);
  graphics_.reserve(512);
}

std::uint64_t ViewFingerprint::Take(const glm::vec3& backgroundTop,
                                    const glm::vec3& backgroundBottom) {
  Mix mix;
  mix.Add(backgroundTop);
  mix.Add(backgroundBottom);
  if (const Camera* camera = Camera::main()) {
    mix.Add(camera);
    // The version stands in for the whole world placement, so no matrix has to be hashed.
    mix.Add(camera->transform().worldVersion());
    mix.Add(camera->fieldOfView());
    mix.Add(camera->frameMin());
    mix.Add(camera->frameMax());
  }
  for (const MeshRenderer* renderer : MeshRenderer::Live()) {
    mix.Add(renderer);
    mix.Add(renderer->transform().worldVersion());
    // A missing material goes in as a null address, so gaining or losing one still counts.
    mix.Add(renderer->sharedMaterial().get());
    if (const Material* material = renderer->sharedMaterial().get()) mix.Add(material->color());
    if (const auto* filter = renderer->sceneObject().GetComponent<MeshFilter>())
      mix.Add(filter->uvVersion());
  }
  // Only the count goes in; the runtime does not idle while a particle system is alive, so moving
  // particles are redrawn without help from here.
  for (const ParticleSystemRenderer* renderer : ParticleSystemRenderer::Live())
    if (const auto* system = renderer->sceneObject().GetComponent<ParticleSystem>())
      mix.Add(static_cast<std::uint64_t>(system->particleCount()));
  UiDrawOrder::Canvases(canvases_);
  for (const Canvas* canvas : canvases_) {
    mix.Add(canvas);
    UiDrawOrder::Graphics(*canvas, graphics_);
    // The hash depends on order, so two graphics trading places in the draw order change it even
    // if neither changed itself.
    for (const DrawnGraphic& drawn : graphics_) {
      mix.Add(drawn.graphic);
      mix.Add(drawn.screenRect.min);
      mix.Add(drawn.screenRect.size);
      mix.Add(drawn.alpha);
      mix.Add(drawn.graphic->color());
      // Graphics that are neither Image nor Text count only through the address, rectangle, alpha
      // and colour above.
      if (const auto* image = dynamic_cast<const Image*>(drawn.graphic)) {
        mix.Add(image->sprite().texture);
        mix.Add(image->sprite().uv.min);
        mix.Add(image->sprite().uv.size);
        mix.Add(image->fillAmount());
        mix.Add(image->material());
      } else if (const auto* label = dynamic_cast<const Text*>(drawn.graphic)) {
        mix.Add(label->text());
      }
    }
  }
  return mix.value();
}

}  // namespace engine::sdl
