#pragma once
// Marker component of the editor's decal tool for the parent of decals; no behaviour of its own.
#include "framework/core/v_behaviour.hpp"

namespace velmo::editor::decal_tool {

class DecalParentItem : public VBehaviour {
public:
    using VBehaviour::VBehaviour;
};

}  // namespace velmo::editor::decal_tool
