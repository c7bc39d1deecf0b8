#pragma once
// Object templates whose root object has a rect transform.
#include <string>

#include "platform/core/templates.hpp"

namespace platform::ui {

TransformFactory rectTransformFactory();
// Registers with the engine's templates; instances' roots are rect transforms.
void defineUITemplate(const std::string& key, TemplateBuilder builder);
// A prototype child (see TemplateContext::prototype) whose root is a rect transform.
Object* uiPrototype(TemplateContext& ctx, const std::string& name, TemplateBuilder builder,
                    Transform* parent);

}  // namespace platform::ui
