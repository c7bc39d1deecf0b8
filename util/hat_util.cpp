/*
 * Binds the shared attachment code to hats, supplying the slot search and the warning text for
 * CosmeticAttachment. ApplyEquippedHat picks a definition, with an optional debug hat, and hands
 * it to ApplyHat. A separate on/off flag is stored here for callers; the apply and remove paths do
 * not consult it.
 */
#include "util/hat_util.hpp"

#include <memory>
#include <utility>

#include "actors/actor_visual.hpp"
#include "actors/character_hat_slot.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"
#include "run/definitions/cosmetic_definition.hpp"
#include "run/definitions/cosmetics_definition.hpp"
#include "util/cosmetic_attachment.hpp"
#include "util/cosmetic_util.hpp"

namespace kvo::zeph {

namespace {

bool s_HatEnabled = false;

// Returns the flag to off on a reset, so a choice made earlier does not carry over.
PLATFORM_RESET_HOOK(kvoZephHatUtil) {
    s_HatEnabled = false;
}

const CosmeticAttachment::Kind& HatKind() {
    static const CosmeticAttachment::Kind kind{0,
                                               [](ActorVisual& visual) -> platform::Transform* {
                                                   // The true argument includes inactive objects, so a
                                                   // hidden slot is still found.
                                                   auto* slot =
                                                       visual.object().getInChildren<CharacterHatSlot>(true);
                                                   return slot ? &slot->transform() : nullptr;
                                               },
                                               HatUtil::NO_SLOT_WARNING};
    return kind;
}

}  // namespace

bool HatUtil::HatEnabled() {
    return s_HatEnabled;
}

void HatUtil::SetHatEnabled(bool enabled) {
    s_HatEnabled = enabled;
}

void HatUtil::ApplyEquippedHat(ActorVisual* characterVisual, CharacterType character, bool forceDebugHat,
                               std::function<void()> onCompleteCallback) {
    std::shared_ptr<CosmeticDefinition> hat = CosmeticUtil::GetEquipped(character, CosmeticCategory::HAT);
    // The debug hat steps in only when nothing valid is equipped, and it comes straight from the
    // catalogue without an ownership check. If the catalogue lacks it too, hat stays null and the
    // slot is left empty.
    if (!hat && forceDebugHat) hat = CosmeticUtil::Definition()->GetCosmeticByID(DEBUG_HAT_ID);
    ApplyHat(characterVisual, hat.get(), std::move(onCompleteCallback));
}

void HatUtil::ApplyHat(ActorVisual* characterVisual, const CosmeticDefinition* hat,
                       std::function<void()> onCompleteCallback) {
    CosmeticAttachment::Apply(HatKind(), characterVisual, hat, std::move(onCompleteCallback));
}

void HatUtil::RemoveHat(ActorVisual* characterVisual) {
    CosmeticAttachment::Remove(HatKind(), characterVisual);
}

platform::Transform* HatUtil::GetHatSlot(ActorVisual& characterVisual) {
    return HatKind().FindSlot(characterVisual);
}

}  // namespace kvo::zeph
