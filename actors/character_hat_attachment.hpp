#pragma once
// On the root of a hat or mask model: once started, moves the piece onto the wearer's slot of its
// kind, or removes it when the wearer takes no cosmetics.
#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "run/constants/cosmetic_constants.hpp"

namespace platform {
class Object;
}

namespace kvo::zeph {

class CharacterHatAttachment : public velmo::VBehaviour {
public:
    CosmeticConstants::HatAttachmentSlot attachToSlot = CosmeticConstants::HatAttachmentSlot::Hat;
    platform::Ref<platform::Object> bottomSectionToggle;
    bool forceOverrideScale = false;

protected:
    void onStart() override;
};

}  // namespace kvo::zeph
