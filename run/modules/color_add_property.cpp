#include "run/modules/color_add_property.hpp"

#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"
#include "platform/render/material.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/shader.hpp"
#include "run/modules/component_kinds.hpp"

namespace kvo::zeph {

namespace {
// Property ids are handed out afresh after a reset, so the cached one goes with them.
int s_ColorAddPropID = -1;
// The components under the root, in the order a search for renderers visits them; kept between
// properties for its storage.
std::vector<platform::Component*> s_Components;
}  // namespace

PLATFORM_RESET_HOOK(kvo_zeph_ColorAddProperty) {
    s_ColorAddPropID = -1;
    s_Components = {};
}

int ColorAddProperty::COLOR_ADD_PROP_ID() {
    if (s_ColorAddPropID < 0) s_ColorAddPropID = platform::render::Shader::propertyToId(COLOR_ADD_PROP);
    return s_ColorAddPropID;
}

ColorAddProperty::ColorAddProperty(platform::Object& root)
    : m_PropBlock(std::make_unique<platform::render::PropertyBlock>()) {
    root.getAllInChildren<platform::Component>(s_Components);
    for (platform::Component* component : s_Components) {
        platform::render::Renderer* renderer = ComponentKinds::AsRenderer(component);
        if (renderer && renderer->enabled()) m_RendererList.emplace_back(renderer);
    }
}

void ColorAddProperty::SetColor(const platform::Color& color) {
    m_LastColor = color;
    if (!m_PropBlock || m_RendererList.empty()) return;
    const int id = COLOR_ADD_PROP_ID();
    for (const platform::Ref<platform::render::Renderer>& ref : m_RendererList) {
        platform::render::Renderer* renderer = ref.get();
        if (!renderer) continue;
        // The material may have been swapped for one without the property since the list was made.
        std::shared_ptr<platform::render::Material> material = renderer->sharedMaterial();
        if (!material || !material->hasProperty(id)) continue;
        renderer->getPropertyBlock(*m_PropBlock);
        m_PropBlock->setColor(id, color);
        renderer->setPropertyBlock(*m_PropBlock);
    }
}

void ColorAddProperty::DisposeSelf() {
    if (m_PropBlock) m_PropBlock->clear();
    m_PropBlock.reset();
    m_RendererList.clear();
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
