#include "run/definitions/definition_context.hpp"

#include "platform/core/reset.hpp"

namespace kvo::zeph {
namespace {

DefinitionContext* s_Current = nullptr;

}  // namespace

PLATFORM_RESET_HOOK(kvo_zeph_DefinitionContext) {
    s_Current = nullptr;
}

DefinitionContext* DefinitionContext::Current() {
    return s_Current;
}

void DefinitionContext::SetCurrent(DefinitionContext* context) {
    s_Current = context;
}

}  // namespace kvo::zeph
