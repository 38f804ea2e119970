#include "game/scene/game_scene.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/block/game_block.h"
#include "game/block/uv_mapper.h"
#include "game/common/task_host.h"
#include "game/common/tween_settings_manager.h"
#include "game/economy/bank.h"
#include "game/persistence/remote_config_manager.h"
#include "game/screens/cube_particles_manager.h"
#include "game/screens/ui_manager.h"
#include "game/settings/sound_manager.h"

namespace {

constexpr float kCameraFieldOfView = 60;

}  // namespace

void GameScene::Build(const Options& options) {
  engine::Resources::SetRoot(options.assetRoot);
  RegisterGameBlockTemplates();

  // The remote settings are asked for first, so that their answer is on its way while the
  // rest of the scene is made.
  RemoteConfigManager::Init();

  engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
  auto* lens = camera->AddComponent<engine::Camera>();
  lens->SetFieldOfView(kCameraFieldOfView);
  lens->SetIsMain(true);

  engine::SceneObject::Create("TweenSettings")->AddComponent<TweenSettingsManager>();
  engine::SceneObject::Create("TaskHost")->AddComponent<TaskHost>();
  engine::SceneObject::Create("UVMapper")->AddComponent<UVMapper>();
  engine::SceneObject::Create("UIManager")->AddComponent<UIManager>();
  engine::SceneObject::Create("CubeParticlesManager")->AddComponent<CubeParticlesManager>();

  Bank::Init();
  Velmor::Sound::SoundManager::Init();
}

engine::Camera* GameScene::camera() {
  return engine::Camera::main();
}
