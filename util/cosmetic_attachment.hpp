#pragma once
// What hats and effects share: emptying a slot, loading a cosmetic's library, placing its
// template under the slot on the model's layer, and letting only the newest call on a visual
// attach.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Object;
class Transform;
}  // namespace platform

namespace kvo::zeph {

class ActorVisual;
class CosmeticDefinition;

class CosmeticAttachment {
public:
    // The slot of the kind under the visual (self first, inactive objects included), or null.
    using SlotFinder = std::function<platform::Transform*(ActorVisual&)>;

    // One kind of cosmetic: how to find its slot and what to warn without one.
    struct Kind {
        int32_t Id;
        SlotFinder FindSlot;
        const char* MissingSlotWarning;
    };

    CosmeticAttachment() = delete;

    // Empties the slot, then attaches the cosmetic's template (after loading its library when it
    // names one) and runs the callback. A newer call on the same visual drops this one's pending
    // attachment; its callback still runs.
    static void Apply(const Kind& kind, ActorVisual* visual, const CosmeticDefinition* cosmetic,
                      std::function<void()> onCompleteCallback);
    // Destroys the slot's children.
    static void Remove(const Kind& kind, ActorVisual* visual);
    static void Attach(const Kind& kind, ActorVisual* visual, const std::string& templateID);
    static void SetLayerRecursively(platform::Object& object, int layer);
};

}  // namespace kvo::zeph
