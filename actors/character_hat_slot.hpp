#pragma once
// A hat slot of a character model: where the hat goes, and what to hide while one is there.
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"

namespace platform {
class Object;
}
namespace platform::render {
class SkinnedRenderer;
}

namespace kvo::zeph {

class CharacterHatSlot : public velmo::VBehaviour {
public:
    // Null: the slot's own transform.
    platform::Ref<platform::Transform> attachmentSlot;
    std::vector<platform::Ref<platform::Object>> objectsToHide;
    std::vector<platform::Ref<platform::render::SkinnedRenderer>> skinnedMeshesToHide;
};

}  // namespace kvo::zeph
