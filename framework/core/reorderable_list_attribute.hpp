#pragma once
// Marks a list field to be drawn as a list whose entries can be reordered.
#include "framework/core/attribute_with_restriction.hpp"

namespace velmo::property_drawers {

class ReorderableListAttribute : public AttributeWithRestriction {};

}  // namespace velmo::property_drawers
