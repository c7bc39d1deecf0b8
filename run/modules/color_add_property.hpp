#pragma once
// Writes the additive tint "_ColorAdd" into the renderers of an actor through one shared property
// block. Only renderers whose material has the property at that moment are written.
#include <memory>
#include <vector>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/color.hpp"
#include "platform/render/property_block.hpp"

namespace platform {
class Object;
}
namespace platform::render {
class Renderer;
}

namespace kvo::zeph {

class ColorAddProperty : public velmo::VAbstractDisposable {
public:
    static constexpr const char* COLOR_ADD_PROP = "_ColorAdd";
    static int COLOR_ADD_PROP_ID();

    // Collects the active renderers under root.
    explicit ColorAddProperty(platform::Object& root);

    void SetColor(const platform::Color& color);
    const platform::Color& LastColor() const { return m_LastColor; }

protected:
    void DisposeSelf() override;

private:
    std::unique_ptr<platform::render::PropertyBlock> m_PropBlock;
    std::vector<platform::Ref<platform::render::Renderer>> m_RendererList;
    platform::Color m_LastColor;
};

}  // namespace kvo::zeph
