#pragma once
// Marks an integer field as an audio group id for the editor's inspector.
#include "framework/core/attribute_with_restriction.hpp"

namespace velmo::audio {

class AudioGroupAttribute : public property_drawers::AttributeWithRestriction {};

}  // namespace velmo::audio
