#pragma once
// Base of the field markers that restrict what the editor offers for a field.
#include "framework/core/property_attribute.hpp"

namespace velmo::property_drawers {

class AttributeWithRestriction : public PropertyAttribute {
protected:
    AttributeWithRestriction() = default;
};

}  // namespace velmo::property_drawers
