#pragma once
// Base of the scene components that adapt what they show to the asset mode. Its shader lookup is
// shared by every swapper for the life of the process.
#include <map>
#include <memory>
#include <string>

#include "framework/core/v_behaviour.hpp"

namespace platform {
class Object;
namespace render {
class Shader;
}
}  // namespace platform

namespace velmo {

class AbstractAssetPlatformSwapper : public VBehaviour {
public:
    ~AbstractAssetPlatformSwapper() override = default;

    // The engine's shader of that name, asked once per name (a miss is remembered as none).
    static std::shared_ptr<platform::render::Shader> GetCachedShader(const std::string& shaderName);
    // Does nothing.
    static void SwapShader(platform::Object& sceneObject);

protected:
    AbstractAssetPlatformSwapper() = default;
    // Does nothing.
    void UpdateShaders() {}
};

}  // namespace velmo
