/*
 * Binds the shared attachment code to effects: it supplies the slot search and the warning text,
 * and CosmeticAttachment does the emptying, loading and placing. ApplyEquippedEffect looks up what
 * the character wears and passes it to ApplyEffect.
 */
#include "util/effect_util.hpp"

#include <memory>
#include <utility>

#include "actors/actor_visual.hpp"
#include "actors/character_effect_slot.hpp"
#include "platform/core/object.hpp"
#include "run/definitions/cosmetic_definition.hpp"
#include "util/cosmetic_attachment.hpp"
#include "util/cosmetic_util.hpp"

namespace kvo::zeph {

namespace {

// Built once on first use. Its id, 1, differs from the 0 that hats use.
const CosmeticAttachment::Kind& EffectKind() {
    static const CosmeticAttachment::Kind kind{
        1,
        [](ActorVisual& visual) -> platform::Transform* {
            auto* slot = visual.object().getInChildren<CharacterEffectSlot>(true);
            return slot ? &slot->transform() : nullptr;
        },
        EffectUtil::NO_SLOT_WARNING};
    return kind;
}

}  // namespace

void EffectUtil::ApplyEquippedEffect(ActorVisual* characterVisual, CharacterType character,
                                     std::function<void()> onCompleteCallback) {
    // This pointer owns the definition while ApplyEffect works with the raw one; with nothing
    // equipped, null is passed on.
    std::shared_ptr<CosmeticDefinition> effect =
        CosmeticUtil::GetEquipped(character, CosmeticCategory::EFFECT);
    ApplyEffect(characterVisual, effect.get(), std::move(onCompleteCallback));
}

void EffectUtil::ApplyEffect(ActorVisual* characterVisual, const CosmeticDefinition* effect,
                             std::function<void()> onCompleteCallback) {
    CosmeticAttachment::Apply(EffectKind(), characterVisual, effect, std::move(onCompleteCallback));
}

void EffectUtil::RemoveEffect(ActorVisual* characterVisual) {
    CosmeticAttachment::Remove(EffectKind(), characterVisual);
}

platform::Transform* EffectUtil::GetEffectSlot(ActorVisual& characterVisual) {
    return EffectKind().FindSlot(characterVisual);
}

}  // namespace kvo::zeph
