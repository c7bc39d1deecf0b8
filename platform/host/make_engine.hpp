#pragma once
// Engine assembly: the systems of every module, installed in their fixed order.
#include <memory>

#include "platform/core/engine.hpp"

namespace platform::host {

// Builds an engine with its systems installed. Content is registered by the caller, then boot().
std::unique_ptr<Engine> makeEngine(EngineConfig config);

}  // namespace platform::host
