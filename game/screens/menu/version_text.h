#pragma once
// Writes "Version " and the build's version into the label on its object.

#include "engine/scene/component.h"

class VersionText : public engine::Component {
 protected:
  void OnCreate() override;
};
