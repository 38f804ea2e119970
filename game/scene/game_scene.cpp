#include "game/scene/game_scene.h"

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scale_canvas.h"
#include "engine/ui/slider.h"
#include "game/block/game_block.h"
#include "game/block/uv_mapper.h"
#include "game/collection/compendium.h"
#include "game/collection/compendium_keeper.h"
#include "game/collection/unlock_requirement.h"
#include "game/common/task_host.h"
#include "game/common/tween_settings_manager.h"
#include "game/common/wiring.h"
#include "game/economy/bank.h"
#include "game/economy/daily_bonus_manager.h"
#include "game/persistence/remote_config_manager.h"
#include "game/scene/block_templates.h"
#include "game/scene/interface_scene.h"
#include "game/scene/preference_flusher.h"
#include "game/screens/layout_kit.h"
#include "game/screens/play/block_framing.h"
#include "game/screens/play/cube_particles_manager.h"
#include "game/screens/play/game_type_ui_parts.h"
#include "game/screens/play/selected_cube.h"
#include "game/screens/play/zoom_slider.h"
#include "game/screens/save_problem_notice.h"
#include "game/screens/ui_manager.h"
#include "game/services/cloud_save_merge.h"
#include "game/services/gpg_game_services.h"
#include "game/settings/game_audio_mixer.h"
#include "game/settings/settings_manager.h"
#include "game/settings/sound_manager.h"
#include "game/settings/sound_settings.h"

namespace {

constexpr float kCameraFieldOfView = 60;
// Until the sound files are loaded by the audio backend, every clip the settings name is a
// silent one of this length, so that the sound logic runs whole.
constexpr float kSilentClipLength = 1.0f;
// A portrait phone's width across for the window shapes ScaleCanvas's table leaves alone, as
// for the screens.
constexpr glm::vec2 kReferenceResolution{800, 480};
constexpr float kScalerMatch = 0;
constexpr float kZoomKnob = 124;

// The game services the scene's game talks to.
GpgGameServices& TheGameServices() {
  static GpgGameServices services;
  return services;
}

// What the lower folders ask of the ones above them, answered by the parts of this scene. It is
// filled before any of them is made, so that each finds its answers from its first step (a
// family its lock, the screens' first state the screen manager's answers). No house advert is
// shown yet: that entry stays empty, and the windows that carry one move nothing.
void Wire() {
  Wiring& wiring = Wiring::Current();
  wiring.gameInProgress = &UIManager::PlayInProgress;
  wiring.messageShowing = &UIManager::MessageOverPlay;
  wiring.clockHeld = &UIManager::PlayClockHeld;
  wiring.gameTypeDisplaysRegistered = &GameSpecificUIParts::IsRegistered;
  wiring.findFamilyLock = &IUnlockRequirement::FindLock;
  wiring.services = &TheGameServices();
  wiring.playByName = [](std::string_view clip, float volume) {
    Velmor::Sound::SoundManager::PlaySFX(clip, volume);
  };
  wiring.play = [](const Wiring::Clip& clip, float volume) {
    Velmor::Sound::SoundManager::PlaySFX(clip, volume);
  };
  wiring.defaultButtonClip = [] { return Velmor::Sound::SoundManager::DefaultUIButtonClip(); };
}

void BuildMixer() {
  auto mixer = engine::AudioMixer::Create("Lumarith");
  auto music = mixer->AddGroup("Music");
  auto effects = mixer->AddGroup("SFX");
  mixer->ExposeVolume("MasterVolume", mixer->master());
  mixer->ExposeVolume("MusicVolume", music);
  mixer->ExposeVolume("SFXVolume", effects);
  GameAudioMixer::Set(std::move(mixer));
}

void RegisterSoundClips() {
  const auto settings = engine::Resources::Load<Velmor::Sound::SoundSettings>(
      Velmor::Sound::SoundSettings::kAssetName);
  if (!settings) return;
  for (const std::string& name : settings->AllClipNames())
    if (!engine::AudioClipLibrary::Find(name))
      engine::AudioClipLibrary::Register(engine::AudioClip::Create(name, kSilentClipLength));
}

engine::RectTransform* Place(engine::SceneObject* object, glm::vec2 anchorMin, glm::vec2 anchorMax,
                             glm::vec2 size) {
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetSizeDelta(size);
  return rect;
}

// The controls that sit over the block while a game is played: the zoom slider down the right
// edge and the preview of the selected cube in the top left corner. Both are parts of the display
// that the block is framed clear of.
engine::SceneObject* BuildBlockViewControls(BlockFraming& framing) {
  engine::SceneObject* canvas = engine::SceneObject::Create("BlockViewCanvas");
  canvas->AddComponent<engine::Canvas>();
  auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
  scaler->SetReferenceResolution(kReferenceResolution);
  scaler->SetMatchWidthOrHeight(kScalerMatch);
  canvas->AddComponent<engine::ScaleCanvas>();

  // Down the right edge, clear of the corner buttons, as wide as its knob: the knob's disc (44/62
  // of its picture) is drawn 48 pixels across in a 1280x720 window (0.554 pixels a unit).
  engine::Slider* slider = LayoutKit::Slider(
      canvas, "ZoomSlider",
      {{1.0f, 0.2f}, {1.0f, 0.8f}, {1.0f, 0.5f}, {-16.0f, 0.0f}, {kZoomKnob, 0.0f}}, true,
      kZoomKnob);
  slider->SetRange(0, 1);
  slider->sceneObject().AddComponent<ZoomSlider>();
  framing.displayParts.emplace_back(&slider->sceneObject());

  engine::SceneObject* preview = engine::SceneObject::Create("SelectedCube", canvas);
  Place(preview, {0.02f, 0.75f}, {0.02f, 0.75f}, {96, 96})->SetPivot({0, 0});
  preview->AddComponent<engine::Image>();
  preview->AddComponent<SelectedCube>();
  framing.displayParts.emplace_back(preview);
  return canvas;
}

}  // namespace

std::vector<ContentProblem> GameScene::Build(const Options& options) {
  engine::Resources::SetRoot(options.assetRoot);
  RegisterGameBlockTemplates();

  Wire();
  // The remote settings are asked for first, so that their answer is on its way while the
  // rest of the scene is made.
  RemoteConfigManager::Init();

  engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
  auto* lens = camera->AddComponent<engine::Camera>();
  lens->SetFieldOfView(kCameraFieldOfView);
  // The block is framed for the narrower side, so a portrait window shows it as whole as a
  // landscape one.
  lens->SetFieldOfViewAxis(engine::FieldOfViewAxis::NarrowerSide);
  lens->SetIsMain(true);
  auto* framing = camera->AddComponent<BlockFraming>();

  engine::SceneObject::Create("TweenSettings")->AddComponent<TweenSettingsManager>();
  engine::SceneObject::Create("TaskHost")->AddComponent<TaskHost>();
  engine::SceneObject::Create("PreferenceFlusher")->AddComponent<PreferenceFlusher>();
  engine::SceneObject::Create("SaveProblemNotice")->AddComponent<SaveProblemNotice>();
  engine::SceneObject::Create("Compendium")->AddComponent<CompendiumKeeper>();
  engine::SceneObject::Create("CloudSaveMerge")->AddComponent<CloudSaveMerge>();
  engine::SceneObject::Create("UVMapper")->AddComponent<UVMapper>();
  engine::SceneObject::Create("UIManager")->AddComponent<UIManager>();
  engine::SceneObject::Create("CubeParticlesManager")->AddComponent<CubeParticlesManager>();
  engine::SceneObject* blockViewControls = BuildBlockViewControls(*framing);

  BuildMixer();
  RegisterSoundClips();
  InterfaceScene::Build({options.developerAids, blockViewControls, framing});
  Bank::Init();
  DailyBonusManager::Init([] { Compendium::SaveCompendiumData(true); });
  SettingsManager::Init();
  Velmor::Sound::SoundManager::Init();
  return ContentCheck::Run();
}
