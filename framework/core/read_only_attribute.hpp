#pragma once
// Marks a field to be shown without letting it be edited.
#include "framework/core/property_attribute.hpp"

namespace velmo::property_drawers {

class ReadOnlyAttribute : public PropertyAttribute {};

}  // namespace velmo::property_drawers
