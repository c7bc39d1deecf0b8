#pragma once
// Puts an effect's template under the first effect slot of a character visual.
#include <functional>

#include "run/constants/character_type.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class ActorVisual;
class CosmeticDefinition;

class EffectUtil {
public:
    EffectUtil() = delete;

    static constexpr const char* NO_SLOT_WARNING =
        "EffectUtil: No CharacterEffectSlot found on the character model; cannot attach effect.";

    // The character's equipped effect; no debug fallback.
    static void ApplyEquippedEffect(ActorVisual* characterVisual, CharacterType character,
                                    std::function<void()> onCompleteCallback);
    // Empties the slot and attaches the effect (none: the slot stays empty). The callback runs once.
    static void ApplyEffect(ActorVisual* characterVisual, const CosmeticDefinition* effect,
                            std::function<void()> onCompleteCallback);
    // Destroys what the first effect slot holds.
    static void RemoveEffect(ActorVisual* characterVisual);

private:
    static platform::Transform* GetEffectSlot(ActorVisual& characterVisual);
};

}  // namespace kvo::zeph
