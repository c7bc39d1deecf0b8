#pragma once
// Lists a model's hat slots, with whether the mask's bottom section hides and whether the model
// takes cosmetics at all.
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"

namespace kvo::zeph {

class CharacterHatSlot;

class CharacterHatSlotParent : public velmo::VBehaviour {
public:
    std::vector<platform::Ref<CharacterHatSlot>> hatSlots;
    bool HideMaskBottomSection = false;
    bool CosmeticsDisabled = false;

    // Takes the source's slot list and cosmetics-disabled flag; HideMaskBottomSection stays.
    void TransferReferences(const CharacterHatSlotParent& source) {
        hatSlots = source.hatSlots;
        CosmeticsDisabled = source.CosmeticsDisabled;
    }
};

}  // namespace kvo::zeph
