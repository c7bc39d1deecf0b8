#pragma once
// Marks an enumeration field to be drawn as a set of flags.
#include "framework/core/property_attribute.hpp"

namespace velmo::property_drawers {

class EnumFlagsAttribute : public PropertyAttribute {};

}  // namespace velmo::property_drawers
