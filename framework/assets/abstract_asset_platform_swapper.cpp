#include "framework/assets/abstract_asset_platform_swapper.hpp"

#include "platform/core/reset.hpp"
#include "platform/render/shader.hpp"

namespace velmo {

namespace {
std::map<std::string, std::shared_ptr<platform::render::Shader>> sz_ShaderLookup;
}  // namespace

PLATFORM_RESET_HOOK(velmoAbstractAssetPlatformSwapper) {
    sz_ShaderLookup.clear();
}

std::shared_ptr<platform::render::Shader> AbstractAssetPlatformSwapper::GetCachedShader(
    const std::string& shaderName) {
    auto it = sz_ShaderLookup.find(shaderName);
    if (it != sz_ShaderLookup.end()) return it->second;
    std::shared_ptr<platform::render::Shader> shader = platform::render::Shader::find(shaderName);
    sz_ShaderLookup.emplace(shaderName, shader);
    return shader;
}

void AbstractAssetPlatformSwapper::SwapShader(platform::Object&) {}

}  // namespace velmo
