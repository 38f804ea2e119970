#pragma once
// The pointer handler interfaces live with the components that implement them, below both the
// interface and the pointer input; this name stays for code that still includes it here.

#include "engine/scene/pointer_handlers.h"
