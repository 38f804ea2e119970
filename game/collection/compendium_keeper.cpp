/*
 * Registers the keeper, loads the collection when it starts, and clears the slot only if still its
 * own.
 */
#include "game/collection/compendium_keeper.h"

#include "game/collection/compendium.h"

void CompendiumKeeper::OnCreate() {
  Instance() = this;
}

void CompendiumKeeper::OnStart() {
  Compendium::LoadLocalSavedData();
}

void CompendiumKeeper::OnDestroy() {
  if (Instance() == this) Instance() = nullptr;
}
