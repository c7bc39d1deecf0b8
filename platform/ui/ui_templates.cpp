#include "platform/ui/ui_templates.hpp"

#include "platform/core/engine.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform::ui {

TransformFactory rectTransformFactory() {
    return [] { return std::unique_ptr<Transform>(std::make_unique<RectTransform>()); };
}

void defineUITemplate(const std::string& key, TemplateBuilder builder) {
    Engine::current().templates().define(key, std::move(builder), rectTransformFactory());
}

Object* uiPrototype(TemplateContext& ctx, const std::string& name, TemplateBuilder builder,
                    Transform* parent) {
    return ctx.prototype(name, std::move(builder), parent, rectTransformFactory());
}

}  // namespace platform::ui
