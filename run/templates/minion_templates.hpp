#pragma once
// The minion models: the body animator (tagged "Minion_Body"), the flip-book face (tagged
// "Minion_Face") and the status-effect badge, with the clip lengths of our own models.
#include <memory>

#include "platform/anim/animator_controller.hpp"
#include "platform/anim/timing_table.hpp"
#include "platform/core/object.hpp"

namespace kvo::zeph {

class MinionTemplates {
public:
    MinionTemplates() = delete;

    static constexpr const char* BODY_CONTROLLER = "Minion_Body";
    static constexpr const char* FACE_CONTROLLER = "Minion_Face";
    static constexpr const char* FACE_MATERIAL = "Character_Face";
    // The face sheet is the character's.

    static const platform::anim::TimingTable& BodyTimings();
    static const platform::anim::TimingTable& FaceTimings();
    static std::shared_ptr<const platform::anim::AnimatorController> BodyController();
    static std::shared_ptr<const platform::anim::AnimatorController> FaceController();

    // The body, face and badge under a minion visual's root.
    static void AddParts(platform::Object& root);
};

}  // namespace kvo::zeph
