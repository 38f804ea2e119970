/*
 * Builds the object tree of a game block in code and registers it under two template names, which
 * differ in the block class they put on the root.
 */
#include "game/scene/block_templates.h"

#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/block/game_block.h"
#include "game/block/picture_search_game_block.h"
#include "game/rules/game_driver.h"
#include "game/screens/play/block_rotation.h"

namespace {

template <class Block>
engine::SceneObject* BuildBlock(const char* name, engine::SceneObject* parent) {
  engine::SceneObject* root = engine::SceneObject::Create(name, parent);
  engine::SceneObject* holder = engine::SceneObject::Create(GameBlock::kCubesHolderName, root);
  Block* block = root->AddComponent<Block>();
  // Block can be any component with a cubesHolder field; the holder is the root's child, so it
  // moves with the block.
  block->cubesHolder = &holder->transform();
  root->AddComponent<GameDriver>();
  root->AddComponent<BlockRotation>();
  return root;
}

}  // namespace

void RegisterGameBlockTemplates() {
  // The builders capture nothing, so they stay valid after this function returns.
  engine::Resources::RegisterTemplate("GameBlockTemplate", [](engine::SceneObject* parent) {
    return BuildBlock<GameBlock>("GameBlockTemplate", parent);
  });
  engine::Resources::RegisterTemplate("PictureSearchGameBlock", [](engine::SceneObject* parent) {
    return BuildBlock<PictureSearchGameBlock>("PictureSearchGameBlock", parent);
  });
}
