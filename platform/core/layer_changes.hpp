#pragma once
// How many times an object's layer has changed, over all objects: while it stays the same, every
// layer read before holds.
#include <cstdint>

namespace platform {

uint64_t layerChanges();

}  // namespace platform
