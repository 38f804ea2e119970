#pragma once
// One design in the player's collection. The record is a stored format that the collection's
// own save and the cloud copy share, so it is defined with the other stored formats.

#include "game/persistence/collected_item.h"
