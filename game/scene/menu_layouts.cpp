// The main menu and the windows opened from it: choosing a game, its options, the settings.

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "game/block/cubes_collection.h"
#include "game/common/string_extensions.h"
#include "game/rules/game_classes.h"
#include "game/rules/game_type.h"
#include "game/scene/screen_layouts.h"
#include "game/screens/button_look.h"
#include "game/screens/interface_art.h"
#include "game/screens/layout_kit.h"
#include "game/screens/menu/choose_game_window.h"
#include "game/screens/menu/game_options_window.h"
#include "game/screens/menu/main_menu_ui.h"
#include "game/screens/menu/start_game_button.h"
#include "game/screens/menu/version_text.h"
#include "game/screens/settings/settings_ui.h"
#include "game/screens/ui_manager.h"
#include "game/settings/mute_button.h"
#include "game/settings/settings_control.h"
#include "game/settings/settings_manager.h"
#include "game/settings/volume_control.h"

namespace ScreenLayouts {
namespace {

using namespace LayoutKit;

// Sizes are in canvas units, not pixels.
constexpr glm::vec2 kMenuButton{460, 112};
constexpr glm::vec2 kWindowButton{260, 100};
// One row takes kRowHeight plus kRowGap, 116 units. AddGameTypeRow places rows by that step and
// BuildChooseGameWindow sizes the list from the same two values, so the two agree when either
// changes.
constexpr float kRowHeight = 104;
constexpr float kRowGap = 12;
// The canvas is 800 units across in the narrowest window, so a card of 720 leaves 40 on either
// side.
constexpr float kCardWidth = 720;
constexpr float kTitleHeight = 60;
// The slider's lowest value: silence, without asking the mixer for minus infinity decibels.
constexpr float kQuietestVolume = 0.0001f;

// A one-line description for each shipped game type; a type the table does not know shows the
// first line of its instructions.
struct GameTypeBlurb {
  // Compared with GameType::name character for character, so renaming a type without changing its
  // entry here drops it to the fallback description and picture.
  const char* asset;
  const char* description;
  int picture;  // a design of the atlas, by texture index
};
// The order here does not set the order of the list: rows follow GameType::All(), and each type
// finds its entry by name.
constexpr GameTypeBlurb kBlurbs[] = {
    {"StandardGame", "Clear the block, pair by pair.", 3},
    {"GiantGame", "A bigger block for a longer game.", 21},
    {"LimitedTimeGame", "Beat the clock; the limit adapts to you.", 36},
    {"SpeedCube", "A small block against a fixed clock.", 52},
    {"MatchIt", "Match the picture before the bar runs out.", 68},
    {"CubeBuilder", "The block grows while you play.", 84},
    {"PictureSearch", "Cubes face down: remember the pictures.", 100},
};

// Returns a pointer into the constant table, valid for the whole run, or null for a type without
// an entry. Both callers test for null.
const GameTypeBlurb* BlurbOf(const GameType& type) {
  for (const GameTypeBlurb& blurb : kBlurbs)
    if (type.name == blurb.asset) return &blurb;
  return nullptr;
}

std::string DescriptionOf(const GameType& type) {
  if (const GameTypeBlurb* blurb = BlurbOf(type)) return blurb->description;
  // Without a line break find gives npos, and substr then keeps the whole text; empty instructions
  // give an empty description.
  return type.instructions.substr(0, type.instructions.find('\n'));
}

// Picks the design for a type's row: the star icon when no cube sprites are loaded, else the
// table's index, or sixteen designs further per row for a type outside the table.
engine::Sprite PictureOfType(const GameType& type, int row) {
  const auto& sprites = CubesCollection::CubeSprites();
  if (sprites.empty()) return InterfaceArt::Get("IconStar");
  const GameTypeBlurb* blurb = BlurbOf(type);
  const int index = blurb ? blurb->picture : row * 16;
  // The remainder keeps the index inside whatever atlas is loaded: with 100 sprites, picture 100
  // would become 0, and an unlisted type in row 7 would get 112, which becomes 12.
  return sprites[static_cast<std::size_t>(index) % sprites.size()];
}

// One row of the list: the start button, with the type's picture, name and description.
void AddGameTypeRow(engine::SceneObject* list, GameType* type, int row) {
  // The row number is signed so that it can be negated: rows hang down from the list's top edge,
  // row 0 at 0, row 1 at -116, row 2 at -232.
  const float y = -row * (kRowHeight + kRowGap);
  // The object's name is also how the legibility test finds the button, as in
  // ChooseGame_StandardGame. The button's own label stays empty because the name and description
  // are separate labels added below.
  ButtonParts parts = Button(list, "ChooseGame_" + type->name, "", ButtonKind::Secondary,
                             {glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f), glm::vec2(0.5f, 1.0f),
                              glm::vec2(0.0f, y), glm::vec2(0.0f, kRowHeight)});
  PictureOf(parts.object, "Picture", PictureOfType(*type, row),
            At(glm::vec2(0.0f, 0.5f), glm::vec2(24, 0), glm::vec2(72), glm::vec2(0.0f, 0.5f)));
  // A type whose game class is not registered keeps its row, but reads "Coming soon" and cannot be
  // pressed.
  const bool playable = GameClasses::Has(type->gameClassName);
  const int left = static_cast<int>(engine::TextAnchor::MiddleLeft);
  // The name fills the upper half of the row and the description the lower. Stretched across the
  // row, each is 150 narrower than it and shifted 60 right about its centre: 60 + 75 puts the left
  // edge at 135, clear of the picture that ends at 24 + 72 = 96, and the right edge 15 short of
  // the row's end.
  Label(parts.object, "Name", StringExtensions::SplitCamelCase(type->name),
        Aligned(WithColour(Heading(), InterfaceStyle::kInk), left),
        {glm::vec2(0.0f, 0.5f), glm::vec2(1.0f, 1.0f), glm::vec2(0.5f), glm::vec2(60, -4),
         glm::vec2(-150, 0)});
  Label(parts.object, "Description", playable ? DescriptionOf(*type) : "Coming soon",
        Aligned(Caption(), left),
        {glm::vec2(0.0f, 0.0f), glm::vec2(1.0f, 0.5f), glm::vec2(0.5f), glm::vec2(60, 6),
         glm::vec2(-150, 0)});
  parts.button->SetInteractable(playable);
  auto* start = parts.object->AddComponent<StartGameButton>();
  start->gameType = type;
}

}  // namespace

void BuildMainMenu(bool developerAids) {
  engine::SceneObject* root = OpenRoot("MainMenuUI");
  auto* menu = root->AddComponent<MainMenuUI>();
  // The callbacks below hold this reference instead of the bare pointer and test what Get returns,
  // so a press does nothing once there is no menu to act on.
  const engine::Ref<MainMenuUI> target(menu);

  Label(root, "MainMenuTitle", "Lumarith", WithColour(Title(), InterfaceStyle::kInk),
        At(glm::vec2(0.5f, 1.0f), glm::vec2(0, -200), glm::vec2(720, 120)));
  Label(root, "MainMenuTagline", "Find the pairs. Clear the block.", Body(),
        At(glm::vec2(0.5f, 1.0f), glm::vec2(0, -290), glm::vec2(720, 60)));

  // Play first and largest; the collection next; then settings and the way out.
  constexpr float kMenuGap = 20;
  // Four buttons and the three gaps between them: 4 * 112 + 3 * 20 = 508. A fifth button needs
  // both counts raised.
  const float columnHeight = 4 * kMenuButton.y + 3 * kMenuGap;
  engine::SceneObject* column =
      Group(root, "MainMenuButtons",
            At(glm::vec2(0.5f), glm::vec2(0, -20), glm::vec2(480, columnHeight)));
  // Places a button by its top edge, 132 units below the one before. Row 3 starts at -396 and ends
  // at -508, exactly the column's foot.
  const auto row = [&](int index) {
    return At(glm::vec2(0.5f, 1.0f), glm::vec2(0, -index * (kMenuButton.y + kMenuGap)), kMenuButton,
              glm::vec2(0.5f, 1.0f));
  };
  Bind(Button(column, "MainMenuPlay", "Play", ButtonKind::Primary, row(0)), [target] {
    if (MainMenuUI* m = target.Get()) m->ShowChooseGameWindow();
  });
  ButtonParts compendium =
      Button(column, "MainMenuCompendium", "Compendium", ButtonKind::Secondary, row(1));
  Picture(compendium.object, "Icon", "IconBook",
          At(glm::vec2(0.0f, 0.5f), glm::vec2(40, 0), glm::vec2(60), glm::vec2(0.0f, 0.5f)));
  Bind(compendium, [] { UIManager::SetState(UIManager::State::compendium); });
  // The settings window is looked up when the button is pressed, not now: InterfaceScene builds
  // the main menu before the settings window, so there is no instance yet to capture.
  Bind(Button(column, "MainMenuSettings", "Settings", ButtonKind::Secondary, row(2)),
       [] { UIManager::ShowUI(SettingsUI::Instance()); });
  Bind(Button(column, "MainMenuExit", "Exit", ButtonKind::Outline, row(3)), [target] {
    if (MainMenuUI* m = target.Get()) m->ExitGame();
  });

  // Room for the weekly top scores and the house adverts, which fill themselves when they
  // arrive.
  Group(root, "WeeklyScoresPanel",
        At(glm::vec2(0.5f, 0.0f), glm::vec2(0, 200), glm::vec2(720, 160)));
  Group(root, "HouseAdvertSpace", At(glm::vec2(0.5f, 0.0f), glm::vec2(0, 90), glm::vec2(720, 80)));

  // Aligned and pivoted to the lower right corner, so a longer text grows leftwards into the menu
  // instead of off the screen. The component goes on the label's own object.
  engine::Text* version = Label(
      root, "VersionText", "", Aligned(Caption(), static_cast<int>(engine::TextAnchor::LowerRight)),
      At(glm::vec2(1.0f, 0.0f), glm::vec2(-24, 20), glm::vec2(320, 40), glm::vec2(1.0f, 0.0f)));
  version->sceneObject().AddComponent<VersionText>();

  if (developerAids)
    Bind(Button(root, "MainMenuTestButton", "+500 coins, +50 fragments", ButtonKind::Outline,
                At(glm::vec2(0.0f, 0.0f), glm::vec2(24, 20), glm::vec2(540, 72),
                   glm::vec2(0.0f, 0.0f))),
         [target] {
           // The amounts on the button are plain text; what is really added is decided in
           // TestButtonClicked, so a change there needs the label changed too.
           if (MainMenuUI* m = target.Get()) m->TestButtonClicked();
         });
  Activate(root);
}

// Builds one row for each type known at this moment and sizes the card to fit them. The game types
// must be loaded before this runs, since a type added later gets no row.
void BuildChooseGameWindow() {
  const std::vector<GameType*>& types = GameType::All();
  const int rows = static_cast<int>(types.size());
  const float listHeight = rows * kRowHeight + (rows - 1) * kRowGap;
  // Title, gap, list, gap and Cancel button, from top to bottom. Seven types make a list of 7 *
  // 104 + 6 * 12 = 800, and a content height of 60 + 20 + 800 + 24 + 100 = 1004. The card adds its
  // padding above and below.
  const float contentHeight = kTitleHeight + 20 + listHeight + 24 + kWindowButton.y;

  engine::SceneObject* root = OpenWindowRoot("ChooseGameWindow");
  engine::SceneObject* card =
      Card(root, "ChooseGameCard", glm::vec2(kCardWidth, contentHeight + 2 * kCardPadding));
  const float width = kCardWidth - 2 * kCardPadding;
  Label(card, "ChooseGameTitle", "Choose a game", Heading(),
        Top(0, glm::vec2(width, kTitleHeight)));
  engine::SceneObject* list =
      Group(card, "ChooseGameList", Top(-(kTitleHeight + 20), glm::vec2(width, listHeight)));
  for (int row = 0; row < rows; ++row)
    AddGameTypeRow(list, types[static_cast<std::size_t>(row)], row);

  auto* window = root->AddComponent<ChooseGameWindow>();
  const engine::Ref<ChooseGameWindow> target(window);
  Bind(Button(card, "ChooseGameCancel", "Cancel", ButtonKind::Outline, Bottom(kWindowButton)),
       [target] {
         if (ChooseGameWindow* w = target.Get()) w->CancelButtonClicked();
       });
  Activate(root);
}

void BuildGameOptionsWindow() {
  engine::SceneObject* root = OpenWindowRoot("GameOptionsWindow");
  engine::SceneObject* card = Card(root, "GameOptionsCard", glm::vec2(640, 584));
  const float width = 640 - 2 * kCardPadding;
  Label(card, "GameOptionsTitle", "Game options", Heading(),
        Top(0, glm::vec2(width, kTitleHeight)));
  Label(card, "GameOptionsShapeCaption", "Shape", Caption(), Top(-76, glm::vec2(width, 40)));

  engine::SceneObject* shapes =
      Group(card, "GameOptionsShapes", Top(-124, glm::vec2(width, InterfaceStyle::kHitTarget)));
  auto* group = shapes->AddComponent<engine::ToggleGroup>();
  // Two equal choices with 24 units between them: a width of 560 would give 268 each.
  const glm::vec2 choice((width - 24) / 2, InterfaceStyle::kHitTarget);
  engine::Toggle* cube =
      Choice(shapes, "OptionsCube", "Cube",
             At(glm::vec2(0.0f, 0.5f), glm::vec2(0), choice, glm::vec2(0.0f, 0.5f)));
  engine::Toggle* sphere =
      Choice(shapes, "OptionsSphere", "Sphere",
             At(glm::vec2(1.0f, 0.5f), glm::vec2(0), choice, glm::vec2(1.0f, 0.5f)));
  // Cube is switched on before the toggles join the group, so the group starts with one choice
  // already made, and without a notification, as nobody has chosen anything yet.
  cube->SetIsOnWithoutNotify(true);
  cube->SetGroup(group);
  sphere->SetGroup(group);

  engine::Toggle* fixed = Switch(card, "OptionsFixed", "Fixed rotation",
                                 Top(-244, glm::vec2(width, InterfaceStyle::kHitTarget)));
  Label(card, "GameOptionsFixedHint", "The block keeps still: a drag does not turn it.", Caption(),
        Top(-340, glm::vec2(width, 40)));

  // The window works through these fields, so a control that is replaced above must be handed over
  // here as well.
  auto* window = root->AddComponent<GameOptionsWindow>();
  window->cubeToggle = cube;
  window->sphereToggle = sphere;
  window->fixedToggle = fixed;
  window->toggleGroup = group;
  const engine::Ref<GameOptionsWindow> target(window);
  Bind(Button(card, "OptionsCancel", "Cancel", ButtonKind::Outline, Bottom(kWindowButton, 0.0f)),
       [target] {
         if (GameOptionsWindow* w = target.Get()) w->Close(false);
       });
  // Cancel and Start share the bottom line, at its opposite ends (0 and 1). Both close the window;
  // the flag passed to Close tells starting from cancelling.
  const ButtonParts start =
      Button(card, "OptionsStart", "Start", ButtonKind::Primary, Bottom(kWindowButton, 1.0f));
  Bind(start, [target] {
    if (GameOptionsWindow* w = target.Get()) w->Close(true);
  });
  window->defaultButton = start.button;
  Activate(root);
}

namespace {

// Builds an icon, a caption and a slider in one row, and returns the slider's object, not the row.
// The VolumeControl sits on the slider, and the settings window looks for a control on the very
// object it is given.
engine::SceneObject* VolumeRow(engine::SceneObject* card, const char* name, const char* caption,
                               const char* icon, const char* parameter, float y) {
  engine::SceneObject* row =
      Group(card, std::string(name) + "Row", Top(y, glm::vec2(640 - 2 * kCardPadding, 100)));
  Picture(row, "Icon", icon,
          At(glm::vec2(0.0f, 0.5f), glm::vec2(0), glm::vec2(64), glm::vec2(0.0f, 0.5f)));
  Label(row, "Caption", caption, Aligned(Body(), static_cast<int>(engine::TextAnchor::MiddleLeft)),
        At(glm::vec2(0.0f, 0.5f), glm::vec2(80, 0), glm::vec2(140, 60), glm::vec2(0.0f, 0.5f)));
  engine::Slider* slider =
      Slider(row, name,
             At(glm::vec2(1.0f, 0.5f), glm::vec2(0), glm::vec2(300, InterfaceStyle::kHitTarget),
                glm::vec2(1.0f, 0.5f)));
  // The range is set before the value, so that 1 is inside it, at full volume. In decibels the
  // lowest value is 20 * log10(0.0001) = -80.
  slider->SetRange(kQuietestVolume, 1);
  slider->SetValueWithoutNotify(1);
  auto* control = slider->sceneObject().AddComponent<VolumeControl>();
  control->volumeParamName = parameter;
  return &slider->sceneObject();
}

}  // namespace

void BuildSettingsWindow() {
  engine::SceneObject* root = OpenWindowRoot("SettingsUI");
  engine::SceneObject* card = Card(root, "SettingsCard", glm::vec2(640, 560));
  Label(card, "SettingsTitle", "Settings", Heading(),
        Top(0, glm::vec2(640 - 2 * kCardPadding, kTitleHeight)));
  engine::SceneObject* music =
      VolumeRow(card, "MusicVolume", "Music", "IconMusic", "MusicVolume", -76);
  // The slider's object name and its volume parameter differ here, so renaming one must not carry
  // over to the other.
  engine::SceneObject* effects =
      VolumeRow(card, "EffectsVolume", "Effects", "IconSoundOn", "SFXVolume", -180);

  ButtonParts mute = Button(card, "Mute", "Mute", ButtonKind::Secondary,
                            Top(-296, glm::vec2(300, InterfaceStyle::kHitTarget)));
  // Moves the label clear of the icon: the icon covers 28 to 84 of the button's 300 units, and the
  // label's area starts at 30 percent, which is 90.
  Place(&mute.label->sceneObject(), Stretch(glm::vec2(0.3f, 0.0f), glm::vec2(1.0f), 8));
  engine::Image* muteIcon =
      Picture(mute.object, "Icon", "IconSoundOn",
              At(glm::vec2(0.0f, 0.5f), glm::vec2(28, 0), glm::vec2(56), glm::vec2(0.0f, 0.5f)));
  auto* muteButton = mute.object->AddComponent<MuteButton>();
  muteButton->volumeParamName = "MasterVolume";
  muteButton->buttonImage = muteIcon;
  muteButton->unMutedIcon = InterfaceArt::Get("IconSoundOn");
  muteButton->mutedIcon = InterfaceArt::Get("IconSoundOff");
  muteButton->label = mute.label;
  // Replaces the caption given above with the component's own text for the unmuted state, to match
  // the icon it starts with.
  mute.label->SetText(muteButton->unMutedStr);

  auto* window = root->AddComponent<SettingsUI>();
  // An object without a SettingsControl of its own is passed over silently by the function below,
  // so each entry must be the object that carries the control, not its parent.
  window->settingsControls = {music, effects, mute.object};
  window->registerSettingsControl = [](engine::SceneObject& object) {
    if (auto* control = object.GetComponent<SettingsControl>())
      SettingsManager::RegisterSettingsControl(*control);
  };
  const engine::Ref<SettingsUI> target(window);
  const ButtonParts done =
      Button(card, "SettingsClose", "Done", ButtonKind::Primary, Bottom(kWindowButton));
  Bind(done, [target] {
    if (SettingsUI* w = target.Get()) w->Close();
  });
  window->defaultButton = done.button;
  // Comes last, once the window's controls, registration function and default button are set, so
  // that whatever activation starts finds them in place.
  Activate(root);
}

}  // namespace ScreenLayouts
