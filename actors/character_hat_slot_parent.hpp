#pragma once
// Lists a model's hat slots, with whether the mask's bottom section hides and whether the model
// takes cosmetics at all.
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "run/constants/cosmetic_constants.hpp"

namespace kvo::zeph {

class CharacterHatSlot;

class CharacterHatSlotParent : public velmo::VBehaviour {
public:
    std::vector<platform::Ref<CharacterHatSlot>> hatSlots;
    bool _hideMaskBottomSection = false;
    bool _cosmeticsDisabled = false;

    bool HideMaskBottomSection() const { return _hideMaskBottomSection; }
    bool CosmeticsDisabled() const { return _cosmeticsDisabled; }

    // The first listed slot of that kind, or null.
    CharacterHatSlot* GetSlot(CosmeticConstants::HatAttachmentSlot slot) const;
    // Takes the source's slot list and cosmetics-disabled flag; the mask flag stays.
    void TransferReferences(const CharacterHatSlotParent& source);
};

}  // namespace kvo::zeph
