// The compendium screen and the window of one design.
//
// The page is one card, laid out for a portrait phone's width; a landscape window has the
// height for it (the card shrinks a little to fit where it must). From the top: the close
// button and the title, the balances, the family's header (its quality's banner, icon, name
// and count), the grid of designs with the lock over it for a locked family, the page's
// arrows round its number, and the collection's total.

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/block/cubes_collection.h"
#include "game/scene/screen_layouts.h"
#include "game/screens/compendium/collectable_info_ui_window.h"
#include "game/screens/compendium/compendium_slot.h"
#include "game/screens/compendium/compendium_ui.h"
#include "game/screens/compendium/quality_banner.h"
#include "game/screens/interface_art.h"
#include "game/screens/layout_kit.h"
#include "game/screens/shape_arrangement.h"

namespace ScreenLayouts {
namespace {

using namespace LayoutKit;

constexpr glm::vec2 kPageCard{760, 1240};
// Landscape: the header's column beside the designs' (with a gap of 40).
constexpr glm::vec2 kLandscapeCard{760 + 40 + 4 * 150 + 3 * 12, 724};
constexpr float kPageWidth = kPageCard.x - 2 * kCardPadding;
// kLandscapeCard above spells the grid's width out as 4 * 150 + 3 * 12, because these constants
// are declared after it. Change the columns, the slot or the gap and that sum has to change too,
// or the landscape columns no longer fit the card.
constexpr int kColumns = 4;
constexpr int kRows = 4;
constexpr float kSlot = 150;
constexpr float kSlotGap = 12;
// The card shrinks to fit the smallest windows; these keep its buttons 44 pixels across and its
// small texts 12 pixels high there.
constexpr float kButton = 104;
constexpr float kSmallText = 28;
// Room for "Collected in this family" at that size, before the count.
constexpr float kCountCaptionWidth = 350;
constexpr float kGridWidth = kColumns * kSlot + (kColumns - 1) * kSlotGap;
constexpr float kGridHeight = kRows * kSlot + (kRows - 1) * kSlotGap;
constexpr float kDesign = 104;
// Tops run downwards from the card's top edge, so they are negative, and they build on one
// another: the header ends at -172 - 200 = -372, the grid starts 16 below it at -388, and with a
// grid 636 high the navigation row starts at -388 - 636 - 16 = -1040.
constexpr float kHeaderTop = -172;
constexpr float kHeaderHeight = 200;
constexpr float kGridTop = -388;
constexpr float kNavigationTop = kGridTop - kGridHeight - 16;
constexpr float kBannerHeight = 52;
constexpr float kFamilyIcon = 116;
constexpr glm::vec2 kPill{250, 60};
constexpr glm::vec4 kHeaderBacking = InterfaceStyle::Rgb(0xFFF4EC);
constexpr glm::vec4 kQuantityBacking = InterfaceStyle::Rgb(0x2B2D42, 0.85f);
constexpr glm::vec4 kLockVeil = InterfaceStyle::Rgb(0xFFFFFF, 0.9f);
constexpr glm::vec4 kHighlight = InterfaceStyle::kCoins;

const int kLeft = static_cast<int>(engine::TextAnchor::MiddleLeft);

// The grey of a quality no family of the catalogue has.
glm::vec4 QualityColour(Family::Quality quality) {
  // The first family of the quality in catalogue order decides the colour, so families sharing a
  // quality are expected to share its colour too. Without a catalogue the grey is returned as
  // well.
  if (CubesCollection* catalogue = CubesCollection::Instance())
    for (const Family& family : catalogue->families)
      if (family.quality == quality) return family.qualityColor;
  return InterfaceStyle::Rgb(0xC7C7C7);
}

// A balance: the currency's icon and its number on a soft pill.
engine::Text* Balance(engine::SceneObject* parent, std::string name, const char* icon) {
  // The box given here is provisional: BuildCompendium hands the pill to the ShapeArrangement with
  // a place for each orientation. It finds the pill as the parent of the returned text, so the
  // number has to stay a direct child of the pill.
  engine::SceneObject* pill =
      Group(parent, name + "Pill", At(glm::vec2(0.5f), glm::vec2(0), kPill));
  Picture(pill, "Backing", "Pill", Stretch(), kHeaderBacking);
  Picture(pill, "Icon", icon,
          At(glm::vec2(0.0f, 0.5f), glm::vec2(10, 0), glm::vec2(48), glm::vec2(0.0f, 0.5f)));
  LabelStyle number = Aligned(Number(), kLeft);
  number.size = 34;
  // Stretched over the pill, then narrowed by 84 and shifted right by 34: on a pill 250 wide the
  // number runs from 76 to 242, clear of the icon, which ends at 58. The name is moved from here,
  // so the pill's own name has to be built before.
  return Label(
      pill, std::move(name), "0", number,
      {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(34, 0), glm::vec2(-84, 0)});
}

CompendiumSlot* AddSlot(engine::SceneObject* grid, int index) {
  // Slots fill row by row from the top left, a step of 162 apart. Index 6 is column 2 of row 1 and
  // lands at (324, -162); y is negative because rows go down from the grid's top edge.
  const int column = index % kColumns;
  const int row = index / kColumns;
  const glm::vec2 at(column * (kSlot + kSlotGap), -row * (kSlot + kSlotGap));
  const std::string name = "CompendiumSlot" + std::to_string(index);
  ButtonParts parts =
      Button(grid, name, "", ButtonKind::Secondary,
             At(glm::vec2(0.0f, 1.0f), at, glm::vec2(kSlot), glm::vec2(0.0f, 1.0f)));
  // Raised by 10 to make room for the badge. The design still reaches down to 33 above the slot's
  // bottom while the badge reaches up to 48, so they overlap, and the badge has to be created
  // after the design to be drawn over it.
  engine::Image* design = PictureOf(parts.object, "Design", engine::Sprite{},
                                    At(glm::vec2(0.5f), glm::vec2(0, 10), glm::vec2(kDesign)));
  engine::SceneObject* badge = Group(
      parts.object, "Quantity",
      At(glm::vec2(1.0f, 0.0f), glm::vec2(-12, 12), glm::vec2(56, 36), glm::vec2(1.0f, 0.0f)));
  Picture(badge, "Backing", "Pill", Stretch(), kQuantityBacking);
  LabelStyle quantity = WithColour(Caption(), InterfaceStyle::kInkOnDark);
  quantity.face = InterfaceStyle::Face::Display;
  quantity.size = kSmallText;
  engine::Text* qty =
      Label(badge, "CompendiumSlotQty" + std::to_string(index), "0", quantity, Stretch());
  auto* slot = parts.object->AddComponent<CompendiumSlot>();
  slot->collectableImage = design;
  slot->qtyText = qty;
  return slot;
}

engine::SceneObject* BuildHeader(engine::SceneObject* card, CompendiumUI* screen) {
  engine::SceneObject* header =
      Group(card, "CompendiumHeader", Top(kHeaderTop, glm::vec2(kPageWidth, kHeaderHeight)));
  Picture(header, "Backing", "Card", Stretch(), kHeaderBacking);
  // One banner per quality across the header's top; the page shows its family's.
  for (int q = 0; q <= static_cast<int>(Family::Quality::Celestial); ++q) {
    // The loop walks the enumerators by number, so it covers the qualities only while Celestial is
    // the last of them and their values have no gaps.
    const auto quality = static_cast<Family::Quality>(q);
    engine::Image* banner =
        Picture(header, std::string("QualityBanner_") + Family::QualityName(quality), "Pill",
                Top(-12, glm::vec2(kPageWidth - 24, kBannerHeight)),
                InterfaceStyle::BannerFill(QualityColour(quality)));
    // The banners lie on top of one another in the same box; the mark records which quality each
    // one stands for, so that the screen can tell them apart.
    auto* mark = banner->sceneObject().AddComponent<QualityBanner>();
    mark->quality = quality;
    screen->qualityBanners.emplace_back(mark);
  }
  // Shares the banners' box and is created after them, so that the name is drawn over whichever
  // banner shows.
  LabelStyle quality = Heading();
  quality.size = 30;
  screen->qualityText = Label(header, "CompendiumQuality", "", quality,
                              Top(-12, glm::vec2(kPageWidth - 24, kBannerHeight)));
  screen->familyIcon = PictureOf(
      header, "CompendiumFamilyIcon", engine::Sprite{},
      At(glm::vec2(0.0f, 0.0f), glm::vec2(24, 14), glm::vec2(kFamilyIcon), glm::vec2(0.0f, 0.0f)));
  // The icon's left margin, the icon and a gap: 24 + 116 + 20 = 160. The name and the count
  // caption start here, and the count follows the caption at 160 + 350 + 12 = 522. Caption and
  // count differ in height but are both centred 40 above the header's bottom.
  const float textLeft = 24 + kFamilyIcon + 20;
  screen->familyNameText =
      Label(header, "CompendiumFamilyName", "", Aligned(Heading(), kLeft),
            At(glm::vec2(0.0f, 0.0f), glm::vec2(textLeft, 74),
               glm::vec2(kPageWidth - textLeft - 24, 56), glm::vec2(0.0f, 0.0f)));
  LabelStyle countCaption = Aligned(Caption(), kLeft);
  countCaption.size = kSmallText;
  Label(header, "CompendiumFamilyCountCaption", "Collected in this family", countCaption,
        At(glm::vec2(0.0f, 0.0f), glm::vec2(textLeft, 18), glm::vec2(kCountCaptionWidth, 44),
           glm::vec2(0.0f, 0.0f)));
  LabelStyle count = Aligned(Number(), kLeft);
  count.size = 40;
  screen->familyCollectedCountText =
      Label(header, "CompendiumFamilyCount", "0", count,
            At(glm::vec2(0.0f, 0.0f), glm::vec2(textLeft + kCountCaptionWidth + 12, 14),
               glm::vec2(160, 52), glm::vec2(0.0f, 0.0f)));
  return header;
}

engine::SceneObject* BuildGrid(engine::SceneObject* card, CompendiumUI* screen) {
  engine::SceneObject* grid =
      Group(card, "CompendiumGrid", Top(kGridTop, glm::vec2(kGridWidth, kGridHeight)));
  // Drawn under the slots: a gold rim round the design that just changed.
  engine::Image* highlight =
      Picture(grid, "CompendiumHighlight", "ButtonShape",
              At(glm::vec2(0.0f, 1.0f), glm::vec2(0), glm::vec2(kSlot + 24)), kHighlight);
  // The rim is 24 larger than a slot, 12 on each side, which is just the gap between slots. It
  // starts hidden, and the screen is given the whole object so that it can be switched on and
  // moved.
  highlight->sceneObject().SetActive(false);
  screen->slotHighlightParticles = &highlight->sceneObject();
  // Enough slots for the largest family.
  int slots = kColumns * kRows;
  // Four rows of four are the minimum, kept when the families are smaller or there is no
  // catalogue. The count is taken once, while the screen is built, so the catalogue has to be
  // there by then; the banners' colours depend on it in the same way.
  if (CubesCollection* catalogue = CubesCollection::Instance())
    for (const Family& family : catalogue->families)
      slots = std::max(slots, static_cast<int>(family.members.size()));
  // Pushed in index order, so that slots[i] is the slot drawn at place i of the grid.
  for (int i = 0; i < slots; ++i) screen->slots.emplace_back(AddSlot(grid, i));

  // The lock: a veil over the designs (which stay visible, in grey, behind it) with the goal.
  engine::SceneObject* lock =
      Group(card, "CompendiumLocked", Top(kGridTop, glm::vec2(kGridWidth + 16, kGridHeight + 16)));
  // The lock is the grid's sibling, not its child, and is created after it: that draws the veil
  // over the slots and lets the arrangement size the two separately.
  auto* veil = lock->AddComponent<engine::Image>();
  veil->SetSprite(InterfaceArt::Get("Card"));
  veil->SetColor(kLockVeil);
  // Keeps the veil itself out of pointer hits, so it does not swallow taps meant for what lies
  // under it.
  veil->SetRaycastTarget(false);
  Picture(lock, "Icon", "IconLock", At(glm::vec2(0.5f), glm::vec2(0, 150), glm::vec2(160)));
  engine::Text* message = Label(lock, "CompendiumLockedText", "", Body(),
                                At(glm::vec2(0.5f), glm::vec2(0, -90), glm::vec2(560, 260)));
  // Lets the text carry style markup, which would otherwise be shown as plain characters.
  message->SetRichText(true);
  lock->SetActive(false);
  screen->lockedMessage = lock;
  return grid;
}

engine::SceneObject* BuildNavigation(engine::SceneObject* card, CompendiumUI* screen) {
  engine::SceneObject* row =
      Group(card, "CompendiumNavigation", Top(kNavigationTop, glm::vec2(kPageWidth, kButton)));
  // The click handlers hold a Ref instead of the raw pointer and test it on each click, so a
  // handler that outlives the screen does nothing.
  const engine::Ref<CompendiumUI> target(screen);
  ButtonParts previous = IconButton(
      row, "CompendiumPrevious", "IconBack", false,
      At(glm::vec2(0.0f, 0.5f), glm::vec2(0), glm::vec2(kButton), glm::vec2(0.0f, 0.5f)));
  Bind(previous, [target] {
    if (CompendiumUI* s = target.Get()) s->ChangePage(-1);
  });
  ButtonParts next = IconButton(
      row, "CompendiumNext", "IconBack", false,
      At(glm::vec2(1.0f, 0.5f), glm::vec2(0), glm::vec2(kButton), glm::vec2(1.0f, 0.5f)));
  // The back arrow, mirrored, points on.
  engine::Sprite forward = next.image->sprite();
  // Starts at the right edge of the picture and reads it with a negative width: min 0.25 and size
  // 0.5 become min 0.75 and size -0.5. The shift has to come first, while the width is still
  // positive. It works on a copy of the sprite, so the previous button keeps its arrow.
  forward.uv.min.x += forward.uv.size.x;
  forward.uv.size.x = -forward.uv.size.x;
  next.image->SetSprite(forward);
  Bind(next, [target] {
    if (CompendiumUI* s = target.Get()) s->ChangePage(1);
  });
  screen->previousButton = previous.button;
  screen->nextButton = next.button;
  screen->pageText = Label(row, "CompendiumPage", "", WithColour(Body(), InterfaceStyle::kInkSoft),
                           At(glm::vec2(0.5f), glm::vec2(0), glm::vec2(240, 60)));
  return row;
}

}  // namespace

// The screen component is added before the parts, because the builders below store the texts,
// buttons and objects they create straight into its fields.
void BuildCompendium() {
  engine::SceneObject* root = OpenRoot("CompendiumUI");
  auto* screen = root->AddComponent<CompendiumUI>();
  engine::SceneObject* card = Card(root, "CompendiumCard", kPageCard);

  const engine::Ref<CompendiumUI> target(screen);
  Bind(IconButton(
           card, "CompendiumClose", "IconClose", false,
           At(glm::vec2(0.0f, 1.0f), glm::vec2(0), glm::vec2(kButton), glm::vec2(0.0f, 1.0f))),
       [target] {
         if (CompendiumUI* s = target.Get()) s->Close();
       });
  // An empty box will do here: the arrangement below supplies the title's place in both
  // orientations, as it does for the total.
  engine::Text* title = Label(card, "CompendiumTitle", "Compendium", Heading(), Box{});
  screen->cointsText = Balance(card, "CompendiumCoins", "IconCoin");
  screen->fragmentsText = Balance(card, "CompendiumFragments", "IconGem");

  // The family's part of the card, which slides in with a page turn.
  engine::SceneObject* page = Group(card, "CompendiumPageContent", Stretch());
  screen->pageContent = page;
  // The group sits on the page object, so fading it affects the header, the grid and the lock
  // together and nothing else on the card.
  screen->pageGroup = page->AddComponent<engine::CanvasGroup>();
  engine::SceneObject* header = BuildHeader(page, screen);
  engine::SceneObject* grid = BuildGrid(page, screen);
  // Built on the card and not on the page, so the arrows and the page number stay still while the
  // family's part slides.
  engine::SceneObject* navigation = BuildNavigation(card, screen);
  screen->totalCollectedCountText = Label(card, "CompendiumTotal", "", Caption(), Box{});

  // Portrait: one column. Landscape: the family's header and the page's controls on the left,
  // the designs on the right.
  auto* arrangement = root->AddComponent<ShapeArrangement>();
  // Registers an object with its box for each orientation. These boxes have to agree with the ones
  // the builders used, since a size changed only in a builder would be replaced by the one given
  // here.
  const auto part = [arrangement](engine::SceneObject* object, const Box& portrait,
                                  const Box& landscape) {
    arrangement->parts.push_back({object, portrait, landscape});
  };
  const glm::vec2 topLeft(0.0f, 1.0f);
  const glm::vec2 topRight(1.0f, 1.0f);
  const glm::vec2 bottomLeft(0.0f, 0.0f);
  // A button's width is left free on both sides, though the close button takes only the left one,
  // so that the title stays centred.
  const glm::vec2 titleSize(kPageWidth - 2 * kButton, 60);
  const glm::vec2 gridSize(kGridWidth, kGridHeight);
  const glm::vec2 lockSize = gridSize + glm::vec2(16);
  const glm::vec2 rowSize(kPageWidth, InterfaceStyle::kHitTarget);
  // In landscape the card's own centre falls near the gap between the columns, so the title and
  // the balances are anchored to the left edge and centred on the left column by this offset
  // instead.
  const float middle = kPageWidth * 0.5f;
  // Half a pill and 12 more, 125 + 12 = 137, on either side of the centre leaves 24 between the
  // two balances.
  const float pillOffset = kPill.x * 0.5f + 12;
  // The outer object of the card is resized here; the parts below are then placed within it.
  part(card->parent(), CardBox(kPageCard), CardBox(kLandscapeCard));
  part(&title->sceneObject(), Top(-18, titleSize),
       At(topLeft, glm::vec2(middle, -18), titleSize, glm::vec2(0.5f, 1.0f)));
  part(screen->cointsText->sceneObject().parent(),
       At(glm::vec2(0.5f, 1.0f), glm::vec2(-pillOffset, -104), kPill, glm::vec2(0.5f, 1.0f)),
       At(topLeft, glm::vec2(middle - pillOffset, -104), kPill, glm::vec2(0.5f, 1.0f)));
  part(screen->fragmentsText->sceneObject().parent(),
       At(glm::vec2(0.5f, 1.0f), glm::vec2(pillOffset, -104), kPill, glm::vec2(0.5f, 1.0f)),
       At(topLeft, glm::vec2(middle + pillOffset, -104), kPill, glm::vec2(0.5f, 1.0f)));
  part(header, Top(kHeaderTop, glm::vec2(kPageWidth, kHeaderHeight)),
       At(topLeft, glm::vec2(0, kHeaderTop), glm::vec2(kPageWidth, kHeaderHeight), topLeft));
  part(grid, Top(kGridTop, gridSize), At(topRight, glm::vec2(0, -12), gridSize, topRight));
  // The veil is 16 larger than the grid, so it is moved by 8 to overlap it equally on all sides.
  // In landscape the grid's top is at -12, which puts the veil's at -4 and its right edge 8 beyond
  // the grid's.
  part(screen->lockedMessage.Get(), Top(kGridTop + 8, lockSize),
       At(topRight, glm::vec2(8, -4), lockSize, topRight));
  // In landscape the row stands 56 above the bottom: the total below it takes 40, which leaves a
  // gap of 16.
  part(navigation, Top(kNavigationTop, rowSize),
       At(bottomLeft, glm::vec2(0, 56), rowSize, bottomLeft));
  part(&screen->totalCollectedCountText->sceneObject(),
       {glm::vec2(0.0f), glm::vec2(1.0f, 0.0f), glm::vec2(0.5f, 0.0f), glm::vec2(0),
        glm::vec2(0, 40)},
       At(bottomLeft, glm::vec2(0), glm::vec2(kPageWidth, 40), bottomLeft));
  // Left to the end, so that the screen's references and the arrangement's parts are all in place
  // when the root becomes active.
  Activate(root);
}

namespace {

constexpr glm::vec2 kInfoCard{640, 800};
constexpr float kInfoWidth = kInfoCard.x - 2 * kCardPadding;
constexpr float kInfoDesign = 220;
constexpr glm::vec2 kInfoButton{260, 100};

// A line of the window: its caption on the left, the value on the right.
engine::Text* InfoRow(engine::SceneObject* card, std::string name, const char* caption, float y) {
  // The caption and the value both stretch over the whole row and are told apart by alignment
  // alone, so together they have to fit its width. The returned text is the value, which bears the
  // plain name; the row's name is made from it before it is moved.
  engine::SceneObject* row = Group(card, name + "Row", Top(y, glm::vec2(kInfoWidth - 40, 44)));
  Label(row, "Caption", caption, Aligned(Body(), kLeft), Stretch());
  // The body face's figures sit closer than the display face's.
  const LabelStyle value = Aligned(Body(), static_cast<int>(engine::TextAnchor::MiddleRight));
  return Label(row, std::move(name), "", value, Stretch());
}

// A price: the currency's icon, its name and the amount.
void PriceColumn(engine::SceneObject* card, const char* icon, float side,
                 engine::Ref<engine::Text>& label, engine::Ref<engine::Text>& amount,
                 const char* labelName, const char* amountName, float y) {
  // The side is the left anchor, 0 for the left half of the card and 0.5 for the right. The width
  // of -16 takes 8 off each side, which leaves 16 between the two columns. The label and the
  // amount are handed back through the references, which are the window's own fields.
  engine::SceneObject* column = Group(card, std::string(amountName) + "Column",
                                      {glm::vec2(side, 1.0f), glm::vec2(side + 0.5f, 1.0f),
                                       glm::vec2(0.5f, 1.0f), glm::vec2(0, y), glm::vec2(-16, 76)});
  Picture(column, "Backing", "Card", Stretch(), kHeaderBacking);
  Picture(column, "Icon", icon,
          At(glm::vec2(0.0f, 0.5f), glm::vec2(12, 0), glm::vec2(52), glm::vec2(0.0f, 0.5f)));
  // The label takes the upper half and the amount a little over the lower half. Both run from 80,
  // past the icon that ends at 64, to 8 short of the column's right edge.
  label = Label(column, labelName, "", Aligned(Caption(), kLeft),
                {glm::vec2(0.0f, 0.5f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(36, 0),
                 glm::vec2(-88, 0)});
  amount = Label(column, amountName, "", Aligned(Body(), kLeft),
                 {glm::vec2(0.0f), glm::vec2(1.0f, 0.55f), glm::vec2(0.5f), glm::vec2(36, 0),
                  glm::vec2(-88, 0)});
}

}  // namespace

void BuildCollectableWindow() {
  engine::SceneObject* root = OpenWindowRoot("CollectableInfoUIWindow");
  auto* window = root->AddComponent<CollectableInfoUIWindow>();
  engine::SceneObject* card = Card(root, "CollectableCard", kInfoCard);
  const engine::Ref<CollectableInfoUIWindow> target(window);

  Bind(IconButton(
           card, "CollectableClose", "IconClose", false,
           At(glm::vec2(1.0f, 1.0f), glm::vec2(0), glm::vec2(kButton), glm::vec2(1.0f, 1.0f))),
       [target] {
         if (CollectableInfoUIWindow* w = target.Get()) w->Close();
       });
  // Narrowed by two buttons, though the close button is on the right only, so that the name stays
  // centred on the card.
  window->designNameText = Label(card, "CollectableName", "", Heading(),
                                 Top(-4, glm::vec2(kInfoWidth - 2 * kButton, 56)));
  window->familyNameText =
      Label(card, "CollectableFamily", "", Caption(), Top(-60, glm::vec2(kInfoWidth - 200, 36)));
  // Leaves a margin of 20 round the design, which is its child and so is placed relative to it.
  engine::Image* backing =
      Picture(card, "CollectableBacking", "Card", Top(-108, glm::vec2(kInfoDesign + 40)));
  window->collectableBacking = backing;
  window->collectableImage =
      PictureOf(&backing->sceneObject(), "CollectableImage", engine::Sprite{},
                At(glm::vec2(0.5f), glm::vec2(0), glm::vec2(kInfoDesign)));

  // The backing's top, its height and a gap: -108 - 260 - 20 = -388. The three lines follow in
  // steps of 48, each 44 high, so the last ends at -528, and the prices start 20 below it at -548.
  const float rows = -108 - (kInfoDesign + 40) - 20;
  window->dateCollectedText = InfoRow(card, "CollectableDate", "Collected", rows);
  window->amountCollectedText = InfoRow(card, "CollectableQuantity", "Held", rows - 48);
  window->bonusPercentText = InfoRow(card, "CollectableBonus", "Collection bonus", rows - 96);

  PriceColumn(card, "IconCoin", 0.0f, window->coinsCostLabel, window->coinsCostText,
              "CollectableCoinsLabel", "CollectableCoinsCost", rows - 160);
  PriceColumn(card, "IconGem", 0.5f, window->fragmentsCostLabel, window->fragmentsCostText,
              "CollectableFragmentsLabel", "CollectableFragmentsCost", rows - 160);

  // The last argument picks the side of the card's bottom edge, 0 for the left and 1 for the
  // right, where the buy button goes.
  ButtonParts sell =
      Button(card, "CollectableSell", "Sell all", ButtonKind::Secondary, Bottom(kInfoButton, 0.0f));
  Bind(sell, [target] {
    if (CollectableInfoUIWindow* w = target.Get()) w->Sell();
  });
  window->sellButton = sell.button;
  Bind(Button(card, "CollectableBuy", "Buy one", ButtonKind::Primary, Bottom(kInfoButton, 1.0f)),
       [target] {
         if (CollectableInfoUIWindow* w = target.Get()) w->Buy();
       });
  Activate(root);
}

}  // namespace ScreenLayouts
