/*
 * Finds a hat slot by kind in list order, passing over dead references, and can take over another
 * model's list.
 */
#include "actors/character_hat_slot_parent.hpp"

#include "actors/character_hat_slot.hpp"

namespace kvo::zeph {

CharacterHatSlot* CharacterHatSlotParent::GetSlot(CosmeticConstants::HatAttachmentSlot slot) const {
    for (const platform::Ref<CharacterHatSlot>& entry : hatSlots) {
        CharacterHatSlot* live = entry.get();
        if (live && live->attachmentSlot == slot) return live;
    }
    return nullptr;
}

void CharacterHatSlotParent::TransferReferences(const CharacterHatSlotParent& source) {
    // Replaces the list instead of merging; both parents then refer to the same slots.
    hatSlots = source.hatSlots;
    _cosmeticsDisabled = source._cosmeticsDisabled;
}

}  // namespace kvo::zeph
