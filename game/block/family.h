#pragma once
// A family of up to sixteen designs with one quality, authored inside the cube catalogue. An
// engine Object, so that cubes refer to their family by Ref.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/object.h"

class FamilyLock;

// One design of a family: its name and the picture the atlas draws for it (a Unicode code
// point in hexadecimal, e.g. "1F34E").
struct CubeDesign {
  std::string name;
  std::string codePoint;

  template <class V>
  void Visit(V& v) {
    v("name", name);
    v("codePoint", codePoint);
  }
};

class Family : public engine::Object {
 public:
  enum class Quality { Common = 0, Rare = 1, Epic = 2, Legendary = 3, Mythic = 4, Celestial = 5 };
  // The quality as the player reads it ("Rare"); empty for a value outside the enumeration.
  static const char* QualityName(Quality quality);

  // Sprite and texture slots each family reserves in the atlas.
  static constexpr int kSlotsPerFamily = 16;

  std::string familyName;
  int index = 0;
  Quality quality = Quality::Common;
  glm::vec4 qualityColor{1.0f};
  // The name of the unlock requirement asset; empty for a family open from the start.
  std::string _unlockRequirement;
  float scoreBonusMultiplier = 1;
  float coinCostMultiplier = 1;
  float fragmentCostMultiplier = 1;
  std::string compendiumIcon;
  std::vector<CubeDesign> members;

  // nullptr when the family has none or the named asset is not a requirement.
  const FamilyLock* unlockRequirement() const;
  // True without a requirement; false while the goal is not met, and for good when the named
  // requirement is missing or damaged (the log names it).
  bool unlocked() const;
  std::string lockedMessage() const;

  template <class V>
  void Visit(V& v) {
    v("familyName", familyName);
    v("index", index);
    v("quality", quality);
    v("qualityColor", qualityColor);
    v("_unlockRequirement", _unlockRequirement);
    v("scoreBonusMultiplier", scoreBonusMultiplier);
    v("coinCostMultiplier", coinCostMultiplier);
    v("fragmentCostMultiplier", fragmentCostMultiplier);
    v("compendiumIcon", compendiumIcon);
    v("members", members);
  }
};
