#pragma once
// The Junkyard boss's own template parts: the body states of its roll, smash and throw with their
// events and sounds, and the utensils hanging in its hand slots.
namespace platform {
class Object;
namespace anim {
class AnimatorControllerBuilder;
}
}  // namespace platform

namespace kvo::zeph {

class JunkyardBossTemplates {
public:
    JunkyardBossTemplates() = delete;

    static constexpr const char* HELD_UTENSIL_NODE = "Utensil";

    // Triggers, states and transitions of the three attacks.
    static void AddAttackStates(platform::anim::AnimatorControllerBuilder& builder);
    // An inactive utensil under each of the two hand slots (the slots are the shared parts').
    static void AddBossParts(platform::Object& body);
};

}  // namespace kvo::zeph
