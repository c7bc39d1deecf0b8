/*
 * Attaches a hat model once, at start: it finds the wearer's CharacterHatSlotParent among its
 * ancestors, asks it for the matching slot, reparents itself there and tells the slot to hide what
 * the hat covers. Without such a parent the piece stays where it is.
 */
#include "actors/character_hat_attachment.hpp"

#include <string>

#include "actors/character_hat_slot.hpp"
#include "actors/character_hat_slot_parent.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"

namespace kvo::zeph {

void CharacterHatAttachment::onStart() {
    velmo::VBehaviour::onStart();
    platform::Transform* parentTransform = transform().parent();
    CharacterHatSlotParent* parent =
        parentTransform ? parentTransform->object().getInParent<CharacterHatSlotParent>() : nullptr;
    if (!parent) return;
    if (parent->CosmeticsDisabled()) {
        platform::destroy(&object());
        return;
    }
    // Done before the slot lookup, so the bottom section hides even when no slot is found.
    if (platform::Object* bottom = bottomSectionToggle.get(); bottom && parent->HideMaskBottomSection())
        bottom->setActive(false);
    CharacterHatSlot* slot = parent->GetSlot(attachToSlot);
    if (!slot) {
        platform::log::error(object().name() + " failed to find hat CharacterHatSlot with attachment slot " +
                             std::to_string(static_cast<int32_t>(attachToSlot)) + " on " +
                             parent->object().name());
        return;
    }
    transform().setParent(&slot->transform(), false);
    // Reset after the reparenting, because these values are relative to the slot.
    transform().setLocalPosition(platform::Vec3(0.0f));
    transform().setLocalRotation(platform::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform().setLocalScale(platform::Vec3(1.0f));
    // This rescales the slot itself, so it affects everything beneath it.
    if (forceOverrideScale) slot->transform().setLocalScale(platform::Vec3(1.0f));
    slot->NotifyHatAttached();
}

}  // namespace kvo::zeph
