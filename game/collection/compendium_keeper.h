#pragma once
// Connects the collection to the scene: on its first frame the collection is read from the
// store. The collection itself is class state and lives for the whole run.

#include "engine/core/instance_slot.h"
#include "engine/scene/component.h"

class CompendiumKeeper : public engine::Component {
 public:
  static CompendiumKeeper*& Instance() { return engine::InstanceOf<CompendiumKeeper>(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
};
