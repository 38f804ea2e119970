#pragma once
// Marks the banner of one quality on the compendium's page: the page shows the banner whose
// quality is its family's and hides the others.

#include "engine/scene/component.h"
#include "game/block/family.h"

class QualityBanner : public engine::Component {
 public:
  Family::Quality quality = Family::Quality::Common;
};
