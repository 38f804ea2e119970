#include "tools/media/interface/interface_icons.h"

#include <cmath>
#include <numbers>

#include "tools/media/common/shapes.h"
#include "tools/media/interface/interface_palette.h"

namespace media {
namespace {

// One stroke weight for every control icon, so that they read as one family.
constexpr float kStroke = 11.0f;
const Colour kWhite{1, 1, 1, 1};

Image Painted(const Distance& shape) {
  Image icon(kIconSize, kIconSize);
  Paint(icon, shape, Flat(kWhite));
  return icon;
}

}  // namespace

Image PauseIcon() {
  return Painted(Union(RoundedBox({36, 48}, {7.5f, 25}, 5), RoundedBox({60, 48}, {7.5f, 25}, 5)));
}

Image PlayIcon() {
  // Nudged right of centre: a triangle's weight sits towards its base.
  return Painted(Triangle({34, 26}, {34, 70}, {72, 48}, 5));
}

Image RestartIcon() {
  const glm::vec2 centre(48, 50);
  const float radius = 25;
  const float toRadians = std::numbers::pi_v<float> / 180.0f;
  const float start = 25.0f, sweep = 280.0f;  // clockwise on screen, ending at the upper right
  const float end = (start + sweep) * toRadians;
  const glm::vec2 tip = centre + radius * glm::vec2(std::cos(end), std::sin(end));
  const glm::vec2 along(-std::sin(end), std::cos(end));  // the clockwise direction there
  const glm::vec2 out(std::cos(end), std::sin(end));
  const Distance head = Triangle(tip - along * 2.0f + out * 13.0f, tip - along * 2.0f - out * 13.0f,
                                 tip + along * 15.0f, 2.5f);
  return Painted(Union(Arc(centre, radius, start, sweep - 8.0f, kStroke), head));
}

Image BackIcon() {
  const glm::vec2 point(28, 48);
  return Painted(
      Union(Capsule(point, {70, 48}, kStroke),
            Union(Capsule(point, {47, 29}, kStroke), Capsule(point, {47, 67}, kStroke))));
}

Image CloseIcon() {
  return Painted(Union(Capsule({31, 31}, {65, 65}, kStroke), Capsule({65, 31}, {31, 65}, kStroke)));
}

Image ChestIcon() {
  using namespace palette;
  Image icon(kIconSize, kIconSize);
  const Colour woodLight = Hex("#D98B4F"), wood = Hex("#B8642F"), woodDark = Hex("#94491F");
  const Colour goldDeep = Hex("#E29A12"), keyhole = Hex("#5B3517");
  // Body and lid, the lid rounder on top like a domed chest.
  const Distance body = RoundedBox({48, 66}, {41, 22}, 8);
  const Distance lid = RoundedBox({48, 33}, {41, 19}, 17);
  Paint(icon, body, Vertical(wood, woodDark, 44, 88));
  Paint(icon, lid, Vertical(woodLight, wood, 14, 52));
  // The gold furniture: two straps over lid and body, and the rim where the lid closes.
  const Distance chest = Union(body, lid);
  for (const float x : {23.0f, 73.0f})
    Paint(icon, Intersect(chest, RoundedBox({x, 50}, {5.5f, 44}, 0)),
          Vertical(kGold, goldDeep, 14, 88));
  Paint(icon, Intersect(chest, RoundedBox({48, 50}, {44, 3.5f}, 0)), Flat(goldDeep));
  // The seam where the lid closes, just under the rim.
  Paint(icon, Intersect(body, RoundedBox({48, 54.5f}, {44, 1}, 0)), Flat(WithAlpha(keyhole, 0.5f)));
  // The lock plate with its keyhole.
  Paint(icon, RoundedBox({48, 55}, {10, 12}, 4), Vertical(Hex("#FFE08A"), kGold, 43, 67));
  Paint(icon, Union(Circle({48, 53}, 3.4f), Capsule({48, 54}, {48, 61}, 3.4f)), Flat(keyhole));
  // A soft highlight along the lid's top keeps it from looking flat.
  Paint(icon, Intersect(lid, RoundedBox({48, 21}, {24, 3}, 3)),
        Flat(WithAlpha(Hex("#FFFFFF"), 0.3f)));
  return icon;
}

Image ChestOpenIcon() {
  using namespace palette;
  Image icon(kIconSize, kIconSize);
  const Colour wood = Hex("#B8642F"), woodDark = Hex("#94491F");
  const Colour goldDeep = Hex("#E29A12"), inside = Hex("#5B3517"), shine = Hex("#FFE08A");
  // The lid thrown back: its underside shows, a dark band standing behind the open mouth.
  const Distance lid = RoundedBox({48, 19}, {41, 12}, 10);
  Paint(icon, lid, Vertical(woodDark, wood, 7, 31));
  Paint(icon, Intersect(lid, RoundedBox({48, 29}, {44, 2.5f}, 0)), Flat(goldDeep));
  // The mouth, dark inside, heaped with gold that catches the light.
  Paint(icon, RoundedBox({48, 41}, {38, 8}, 6), Flat(inside));
  for (const glm::vec3 coin : {glm::vec3(36, 40, 7), glm::vec3(49, 37, 8), glm::vec3(61, 40, 7)})
    Paint(icon, Circle({coin.x, coin.y}, coin.z),
          Vertical(shine, kGold, coin.y - coin.z, coin.y + coin.z));
  // The body as the closed chest has it, its rim now the mouth's edge.
  const Distance body = RoundedBox({48, 66}, {41, 22}, 8);
  Paint(icon, body, Vertical(wood, woodDark, 44, 88));
  for (const float x : {23.0f, 73.0f})
    Paint(icon, Intersect(body, RoundedBox({x, 66}, {5.5f, 24}, 0)),
          Vertical(kGold, goldDeep, 44, 88));
  Paint(icon, Intersect(body, RoundedBox({48, 46}, {44, 3.5f}, 0)), Flat(goldDeep));
  Paint(icon, RoundedBox({48, 58}, {10, 10}, 4), Vertical(shine, kGold, 48, 68));
  Paint(icon, Union(Circle({48, 56}, 3.4f), Capsule({48, 57}, {48, 63}, 3.4f)), Flat(inside));
  // A glint above the gold: the chest is open and paying out.
  Paint(icon, Circle({49, 30}, 3), Flat(WithAlpha(Hex("#FFFFFF"), 0.8f)));
  Paint(icon, Intersect(lid, RoundedBox({48, 10}, {24, 2.5f}, 2.5f)),
        Flat(WithAlpha(Hex("#FFFFFF"), 0.2f)));
  return icon;
}

}  // namespace media
