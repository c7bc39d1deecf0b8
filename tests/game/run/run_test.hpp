#pragma once
// A run of the built-in content, played through ZEPHApplication::GoToGame by a RunDriver: the
// player is new, online, and the run's world is followed frame by frame.
#include <gtest/gtest.h>

#include <memory>

#include "app/zeph_application.hpp"
#include "player/data/user_data.hpp"
#include "run/environment/environment.hpp"
#include "run/game/run_driver.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {

class RunTest : public ZephAppTest {
protected:
    void SetUp() override {
        ZephAppTest::SetUp();
        app().SetUserData(std::make_shared<UserData>());
        app().IsConnectedToNetwork = true;
    }

    void TearDown() override {
        driver.reset();
        ZephAppTest::TearDown();
    }

    // Begins the stage and steps until its simulation has started, the intro has resumed it and
    // the world has run its first frame.
    bool StartRun(EpisodeType episode = EpisodeType::CITY, EpisodeStageType stage = EpisodeStageType::STAGE_1,
                  uint32_t seed = 1) {
        driver = std::make_unique<RunDriver>(episode, stage);
        if (!driver->Begin(seed)) return false;
        if (!stepUntil(
                [this] {
                    driver->AfterFrame();
                    return driver->IsRunning() && Environment::Instance() && !world().IsPaused();
                },
                600, "run started"))
            return false;
        // The intro resumes the world after the frame's update: its first frame runs in the next.
        StepRun(1);
        return true;
    }

    // Frames with the driver following each.
    void StepRun(int frames) {
        for (int i = 0; i < frames; ++i) {
            step();
            driver->AfterFrame();
        }
    }

    Environment& world() { return *Environment::Instance(); }
    GameDataManager& registry() { return *GameDataManager::Instance(); }
    size_t LiveObjects() { return engine().graph().liveObjectCount(); }

    std::unique_ptr<RunDriver> driver;
};

}  // namespace kvo::zeph::test
