/*
 * Answers a cube's disintegration with a particle burst in the cube's own design. Play takes a
 * switched-off effect from the pool, copies the cube's atlas tile into that effect's texture,
 * moves it to the cube and starts it. The pool is kept in the runtime rather than in the manager,
 * while the tile buffer belongs to the manager and is reused between bursts.
 */
#include "game/screens/play/cube_particles_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/block/cube.h"
#include "game/block/uv_mapper.h"
#include "game/screens/play/disintegrate_particle.h"

namespace {

struct EffectPool {
  std::vector<engine::Ref<DisintegrateParticle>> effects;
};

}  // namespace

std::vector<engine::Ref<DisintegrateParticle>>& CubeParticlesManager::pool() {
  return engine::Runtime::Current().Get<EffectPool>().effects;
}

void CubeParticlesManager::OnCreate() {
  Instance() = this;
  // Several managers may be subscribed, but only the one in the instance slot responds, so a cube
  // does not get two bursts.
  disintegrations_ = Cube::Disintegrating.Add([&self = *this](Cube* cube) {
    if (Instance() == &self) self.Play(*cube);
  });
  // The built-in effect is registered only under the default name and only if no template has that
  // name yet, so a supplied one wins. This has to come before the AddEffect calls, which
  // instantiate it.
  if (disintegrateParticlesTemplate == DisintegrateParticle::kTemplateName &&
      !engine::Resources::HasTemplate(disintegrateParticlesTemplate))
    DisintegrateParticle::RegisterDefaultTemplate();
  // The list is not the manager's own and may already hold effects, so the new ones are counted on
  // top of its present size.
  pool().reserve(pool().size() + kInitialPoolSize);
  for (int i = 0; i < kInitialPoolSize; ++i) AddEffect();
  tilePixels_.reserve(static_cast<std::size_t>(tileSize) * static_cast<std::size_t>(tileSize));
}

void CubeParticlesManager::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}

DisintegrateParticle* CubeParticlesManager::AddEffect() {
  engine::SceneObject* object =
      engine::Resources::Instantiate(disintegrateParticlesTemplate, &sceneObject());
  if (!object) return nullptr;
  auto* effect = object->GetComponentInChildren<DisintegrateParticle>(true);
  if (!effect) {
    engine::Log::Error("The template '" + disintegrateParticlesTemplate +
                       "' makes no DisintegrateParticle; no effect was added");
    // Destroyed so that a template without the component does not leave a stray object under the
    // manager.
    engine::Destroy(object);
    return nullptr;
  }
  object->SetActive(false);
  pool().emplace_back(effect);
  return effect;
}

DisintegrateParticle* CubeParticlesManager::GetDisintegrateParticle() {
  for (const engine::Ref<DisintegrateParticle>& ref : pool())
    if (DisintegrateParticle* effect = ref.Get(); effect && !effect->sceneObject().activeSelf())
      return effect;
  return AddEffect();
}

const engine::Texture* CubeParticlesManager::Atlas() const {
  if (atlasTexture) return atlasTexture.get();
  const UVMapper* mapper = UVMapper::Instance();
  if (!mapper || !mapper->cubesAtlasMaterial()) return nullptr;
  return mapper->cubesAtlasMaterial()->mainTexture().get();
}

bool CubeParticlesManager::GetPixels(int tileNumber, std::vector<engine::Color32>& out) {
  const engine::Texture* atlas = Atlas();
  if (!atlas || tileNumber < 0 || tileSize <= 0 || tileRowCount <= 0 || atlasSize <= 0 ||
      atlasHeight <= 0)
    return false;
  // Tiles are numbered from the top row, but y is measured from the bottom, hence the subtraction.
  // With tiles of 100, 10 to a row, and an atlas 1000 wide and 800 high, tile 23 lies at x = 2300
  // % 1000 = 300 and y = 800 - 100 - 2 * 100 = 500. The two formulas agree only while tileRowCount
  // * tileSize equals atlasSize.
  const int x = (tileNumber * tileSize) % atlasSize;
  const int y = atlasHeight - tileSize - (tileNumber / tileRowCount) * tileSize;
  return atlas->GetPixels(x, y, tileSize, tileSize, out);
}

std::vector<engine::Color32> CubeParticlesManager::GetPixels(int tileNumber) {
  std::vector<engine::Color32> pixels;
  GetPixels(tileNumber, pixels);
  return pixels;
}

void CubeParticlesManager::Disintegrate(const Cube& cube) {
  if (CubeParticlesManager* live = Instance()) live->Play(cube);
}

void CubeParticlesManager::Play(const Cube& cube) {
  DisintegrateParticle* effect = GetDisintegrateParticle();
  if (!effect) return;
  auto* renderer = effect->sceneObject().GetComponent<engine::ParticleSystemRenderer>();
  engine::Material* material = renderer ? renderer->material() : nullptr;
  if (material) {
    std::shared_ptr<engine::Texture> texture = material->mainTexture();
    if (!texture) {
      // Made at the effect's first burst if its material has no texture; later bursts just
      // overwrite the pixels. The texture is not resized, so tileSize must be settled before then.
      texture = std::make_shared<engine::Texture>(effect->sceneObject().name(), tileSize, tileSize);
      material->SetMainTexture(texture);
    }
    // If the tile cannot be read, the texture keeps what it held and the burst still plays.
    if (GetPixels(cube.textureIndex(), tilePixels_)) {
      texture->SetPixels(0, 0, tileSize, tileSize, tilePixels_);
      texture->Apply();
    }
  }
  effect->transform().SetPosition(cube.transform().position());
  effect->Play();
}
