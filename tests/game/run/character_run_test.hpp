#pragma once
// A started run with handles on its character, camera rig and tuning, and helpers that drive the
// character the way the director and the animation events do.
#include <string>

#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/character_event_actions.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/animator_control.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/modules/animation_module.hpp"
#include "run/modules/gravity_module.hpp"
#include "run/modules/lane_module.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/game_session.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "tests/game/run/run_test.hpp"

namespace kvo::zeph::test {

class CharacterRunTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        BeforeRun();
        ASSERT_TRUE(StartRun());
    }

    // The player record's set-up for the run.
    virtual void BeforeRun() {}

    Character& character() { return *registry().Character; }
    CameraRig& rig() { return *registry().CameraRig; }
    GameSession& game() { return *registry().GameSession; }
    CharacterSession& session() { return *character().CharacterSession(); }
    const InitialSetupDefinition& setup() { return *game().Definition->InitialSetup; }
    GravityModule& gravity() { return *character().GravityModule(); }
    Lane lane() { return character().LaneModule()->CurrentLane(); }
    float LaneOffset(Lane lane) { return ValueOf(setup().LaneOffsets, lane); }
    float LaneDistance(Lane lane) { return ValueOf(setup().LaneDistances, lane); }
    static float ValueOf(const platform::base::OrderedMap<Lane, float>& map, Lane lane) {
        for (const auto& [key, value] : map)
            if (key == lane) return value;
        return 0.0f;
    }

    // Fires an event of the body's clips, as the animator does.
    void FireBodyEvent(const std::string& name) {
        platform::anim::AnimatorControl::fireEvent(*character().AnimationModule()->Animator(), name);
    }

    // Steps until the character has landed (the grounding settles a frame after touch-down).
    bool StepUntilLanded(int maxFrames = 240) {
        return stepUntil(
            [this] {
                driver->AfterFrame();
                return gravity().IsGrounded() && !gravity().HasPendingGrounding();
            },
            maxFrames, "landed");
    }
};

}  // namespace kvo::zeph::test
