#pragma once
// The City boss's own template parts: the body states of its three attacks with their events and
// sounds, and the eye beams under its two eye slots.
namespace platform {
class Object;
namespace anim {
class AnimatorControllerBuilder;
}
}  // namespace platform

namespace kvo::zeph {

class CityBossTemplates {
public:
    CityBossTemplates() = delete;

    static constexpr const char* EYE_BEAM_NODE = "EyeBeam";

    // Triggers, states and transitions of the engine, tire and eye beam attacks.
    static void AddAttackStates(platform::anim::AnimatorControllerBuilder& builder);
    // The two eye beam slots with a beam as first child (Z its length axis), inactive.
    static void AddBossParts(platform::Object& body);
};

}  // namespace kvo::zeph
