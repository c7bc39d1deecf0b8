#include "framework/core/show_only_if_attribute.hpp"

#include "platform/core/log.hpp"
#include "platform/math/math_util.hpp"

namespace velmo::property_drawers {

bool ShowOnlyIfAttribute::ShouldDrawProperty(const RuntimeType* targetType, const void* target) const {
    const RuntimeField* field = targetType ? targetType->GetField(m_PropertyName) : nullptr;
    if (!field || !target) {
        platform::log::warning("ShowOnlyIfAttribute property drawer could not find a field named " +
                               m_PropertyName + ". The property will always be drawn.");
        return true;
    }
    const float v = field->GetValueAsSingle(target);
    const float c = m_CompareValue;
    switch (m_Comparison) {
        case Compare::Equal:
            return platform::nearlyEqual(c, v);
        case Compare::NotEqual:
            return !platform::nearlyEqual(c, v);
        case Compare::Less:
            return v < c;
        case Compare::LessOrEqual:
            return v <= c;
        case Compare::Greater:
            return v > c;
        case Compare::GreaterOrEqual:
            return v >= c;
    }
    platform::log::error("Invalid comparison for field " + m_PropertyName +
                         ". The property will always be drawn.");
    return true;
}

}  // namespace velmo::property_drawers
