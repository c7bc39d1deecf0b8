#include "run/environment/world_bend_manager.hpp"

#include "platform/render/shader.hpp"

namespace kvo::zeph {

void WorldBendManager::ToggleBend(bool enabled) {
    // Looked up at each call: the engine's property ids start over at every restart.
    platform::render::Shader::setGlobalFloat("_BendStrength", enabled ? BEND_STRENGTH : 0.0f);
    platform::render::Shader::setGlobalFloat("_BendOffset", enabled ? BEND_OFFSET : 0.0f);
}

}  // namespace kvo::zeph
