#pragma once
// The boss models' animator controllers: one body controller per world with the states every
// boss shares (anger, hurt, running, range change, win, death, runaway, resurrection), their clip
// lengths and the events the boss and its commands wait for, and the face controller.
#include <memory>
#include <string>

#include "platform/anim/animator_controller.hpp"
#include "platform/anim/timing_table.hpp"

namespace kvo::zeph {

class BossAnimationTable {
public:
    BossAnimationTable() = delete;

    static constexpr const char* FACE_CONTROLLER = "Boss_Face";

    // The shared states' timings; the same for every world so far.
    static const platform::anim::TimingTable& SharedBodyTimings();
    static const platform::anim::TimingTable& FaceTimings();
    // "<world>_Boss_Body", made once per world.
    static std::shared_ptr<const platform::anim::AnimatorController> BodyController(const std::string& world);
    static std::shared_ptr<const platform::anim::AnimatorController> FaceController();
};

}  // namespace kvo::zeph
