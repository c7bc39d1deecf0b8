#pragma once
// Marker component of the editor's decal tool; no behaviour of its own.
#include "framework/core/v_behaviour.hpp"

namespace velmo::editor::decal_tool {

class DecalItem : public VBehaviour {
public:
    using VBehaviour::VBehaviour;
};

}  // namespace velmo::editor::decal_tool
