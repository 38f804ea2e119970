#pragma once
// Plays the burst of a removed cube, coloured with the cube's own picture cut from the design
// atlas. The effects are made up front and reused: an effect is free again once its particles
// have died and it has switched itself off; the pool grows by one only when all are busy.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/instance_slot.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/block/cube_atlas.h"

class Cube;
class DisintegrateParticle;

class CubeParticlesManager : public engine::Component {
 public:
  static constexpr int kInitialPoolSize = 20;

  static CubeParticlesManager*& Instance() { return engine::InstanceOf<CubeParticlesManager>(); }
  // The effects made so far, playing or free.
  static std::vector<engine::Ref<DisintegrateParticle>>& pool();

  // The atlas as it is drawn; the app sets them from the picture it loads.
  int tileSize = CubeAtlas::kTilePixels;
  int tileRowCount = CubeAtlas::kColumns;
  int atlasSize = CubeAtlas::kPixels;  // the width: tiles wrap to the next row there
  // The rows stop at the catalogue's last family, so the atlas is usually less tall than wide.
  int atlasHeight = CubeAtlas::kPixels;
  std::string disintegrateParticlesTemplate = "DisintegrateParticle";
  // The design atlas; when unset, the cubes' atlas material's texture.
  std::shared_ptr<engine::Texture> atlasTexture;

  // Does nothing while no manager is in the scene.
  static void Disintegrate(const Cube& cube);

  // A free effect, or a new one when every effect is playing; nullptr only when the template
  // makes no effect.
  DisintegrateParticle* GetDisintegrateParticle();
  // The colours of tile `tileNumber`, numbered row by row from the atlas's top-left, bottom row
  // first; empty when there is no atlas or the tile lies outside it.
  std::vector<engine::Color32> GetPixels(int tileNumber);
  // The same into `out`, reusing its storage; false when it could not be read.
  bool GetPixels(int tileNumber, std::vector<engine::Color32>& out);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  DisintegrateParticle* AddEffect();

  engine::Subscription disintegrations_;
  const engine::Texture* Atlas() const;
  void Play(const Cube& cube);

  std::vector<engine::Color32> tilePixels_;
};
