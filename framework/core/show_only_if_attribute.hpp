#pragma once
// Marks a field to be drawn only while another public field of the same object passes a
// comparison with a value. The other field is found by name on the object's registered run-time
// type; a missing field or an unknown comparison is logged and the field is drawn.
#include <cstdint>
#include <string>

#include "framework/core/detail/to_single.hpp"
#include "framework/core/property_attribute.hpp"
#include "framework/core/type_registry.hpp"

namespace velmo::property_drawers {

class ShowOnlyIfAttribute : public PropertyAttribute {
public:
    enum class Compare : int32_t {
        Equal = 0,
        NotEqual = 1,
        Less = 2,
        LessOrEqual = 3,
        Greater = 4,
        GreaterOrEqual = 5
    };

    // Drawn while the field equals 1 (true).
    explicit ShowOnlyIfAttribute(std::string propertyName)
        : m_PropertyName(std::move(propertyName)), m_Comparison(Compare::Equal), m_CompareValue(1.0f) {}
    // Drawn while the field equals the value (a boolean, a number or an enumeration).
    template <typename V>
    ShowOnlyIfAttribute(std::string propertyName, V equalTo)
        : m_PropertyName(std::move(propertyName)),
          m_Comparison(Compare::Equal),
          m_CompareValue(velmo::detail::ToSingle(equalTo)) {}
    template <typename V>
    ShowOnlyIfAttribute(std::string propertyName, Compare comparison, V compareValue)
        : m_PropertyName(std::move(propertyName)),
          m_Comparison(comparison),
          m_CompareValue(velmo::detail::ToSingle(compareValue)) {}

    // Whether the marked field of target is drawn.
    template <typename T>
    bool ShouldDrawProperty(const T& target) const {
        return ShouldDrawProperty(TypeRegistry::TypeOf(target), TypeRegistry::MostDerived(target));
    }
    // The same for an object given as its run-time type and the address of the whole object.
    bool ShouldDrawProperty(const RuntimeType* targetType, const void* target) const;

    const std::string m_PropertyName;
    const Compare m_Comparison;
    const float m_CompareValue;
};

}  // namespace velmo::property_drawers
