#pragma once
// A hat slot of a character model: the attachment point a hat piece asks for, and what to hide
// while one is there.
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "run/constants/cosmetic_constants.hpp"

namespace platform {
class Object;
}
namespace platform::render {
class SkinnedRenderer;
}

namespace kvo::zeph {

class CharacterHatSlot : public velmo::VBehaviour {
public:
    CosmeticConstants::HatAttachmentSlot attachmentSlot = CosmeticConstants::HatAttachmentSlot::Hat;
    std::vector<platform::Ref<platform::Object>> disableWhenAttached;
    std::vector<platform::Ref<platform::render::SkinnedRenderer>> disableMeshWhenAttached;

    // A piece sits here now: the listed objects go inactive and the listed meshes are switched off.
    void NotifyHatAttached();
};

}  // namespace kvo::zeph
