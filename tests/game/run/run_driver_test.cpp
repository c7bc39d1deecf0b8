#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "framework/content/content_group.hpp"
#include "platform/input/input.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/sessions/boss_session.hpp"
#include "tests/game/run/run_test.hpp"

namespace kvo::zeph::test {
namespace {

class RunDriverTest : public RunTest {
protected:
    // A stage with two lane changes and a jump, then the driver's summary.
    std::string PlayScripted(uint32_t seed) {
        EXPECT_TRUE(StartRun(EpisodeType::CITY, EpisodeStageType::STAGE_1, seed));
        for (platform::input::Key key : {platform::input::Key::RightArrow, platform::input::Key::UpArrow,
                                         platform::input::Key::LeftArrow}) {
            StepRun(30);
            platform::input::InputControl::keyDown(key);
            StepRun(1);
            platform::input::InputControl::keyUp(key);
        }
        StepRun(200);
        return driver->Summary() + "\n" + driver->Counts();
    }
};

TEST_F(RunDriverTest, OneSeedAndScriptGiveTheSameLogAndTheSummaryLine) {
    std::vector<std::string> rules;
    // A first run of the process builds what later runs find made; the runs after it compare.
    PlayScripted(11);
    for (const char* group : {"GAME VIEW", "Gui VIEW"}) app().GetContentGroup(group)->Clear();
    StepRun(3);
    const std::string first = PlayScripted(11);
    const uint64_t firstHash = driver->LogHash();
    const size_t firstEvents = driver->Log().size();
    EXPECT_TRUE(std::regex_match(
        first, std::regex("run CITY STAGE_1 UNFINISHED boss_hp=[0-9]+/[0-9]+ hp=[0-9]+/[0-9]+ "
                          "meters=[0-9]+ frames=[0-9]+ log=[0-9a-f]{16}\n"
                          "counts spawns=[0-9]+ pickups=[0-9]+ contacts=[0-9]+")))
        << first;
    EXPECT_GT(driver->Meters(), 0);
    EXPECT_GT(driver->Frames(), 200);
    ASSERT_FALSE(driver->Log().empty());
    EXPECT_EQ(driver->Log().front().Kind, "spawn");

    for (const char* group : {"GAME VIEW", "Gui VIEW"}) app().GetContentGroup(group)->Clear();
    // The last run's one-shot sounds (footsteps) still play while the next one loads.
    StepRun(3);
    EXPECT_TRUE(driver->IsRunGone());
    const std::string second = PlayScripted(11);
    EXPECT_EQ(second, first);
    EXPECT_EQ(driver->LogHash(), firstHash);
    EXPECT_EQ(driver->Log().size(), firstEvents);
}

// In-app restart as the engine does it: everything goes, the reset hooks run, the application
// boots again (without the title, as this fixture starts it) and the player is new again.
class RunDriverRestartTest : public RunDriverTest {
protected:
    void RestartApplication() {
        driver.reset();
        engine().scenes().restartApplication();
        step();
        ASSERT_EQ(ZEPHApplication::Instance(), nullptr);
        ZEPHApplication::ShowPreloaderOnStart = false;
        ASSERT_TRUE(
            stepUntil([] { return ZEPHApplication::Instance() != nullptr; }, 600, "application Init"));
        app().SetUserData(std::make_shared<UserData>());
        app().IsConnectedToNetwork = true;
    }
};

TEST_F(RunDriverRestartTest, ARunAfterARestartLogsLikeTheFirstRunOfTheProcess) {
    // Long enough for the seeds' draws to show in the log (the first frames of two seeds agree).
    constexpr int LATER_FRAMES = 1000;
    PlayScripted(11);
    StepRun(LATER_FRAMES);
    const std::string fresh = driver->Summary();
    const uint64_t freshHash = driver->LogHash();
    ASSERT_GT(driver->Log().size(), 10u);

    RestartApplication();
    PlayScripted(11);
    StepRun(LATER_FRAMES);
    EXPECT_EQ(driver->Summary(), fresh);
    EXPECT_EQ(driver->LogHash(), freshHash);

    RestartApplication();
    PlayScripted(12);
    StepRun(LATER_FRAMES);
    EXPECT_NE(driver->LogHash(), freshHash);
}

struct BossDeathCase {
    const char* name;
    EpisodeStageType stage;
    bool ends;
};

class RunDriverBossDeathTest : public RunTest, public ::testing::WithParamInterface<BossDeathCase> {};

// A nightmare boss rises again after its death, so only a stage boss's death wins the run.
TEST_P(RunDriverBossDeathTest, ABossDeathEndsTheRunOutsideTheNightmares) {
    ASSERT_TRUE(StartRun(EpisodeType::PIRATE, GetParam().stage));
    BossSession* boss = world().Session()->BossSession.get();
    ASSERT_NE(boss, nullptr);
    StepRun(1);
    ASSERT_FALSE(driver->IsEnded());
    boss->SetCurrentHitPoints(0);
    StepRun(1);
    EXPECT_EQ(driver->IsEnded(), GetParam().ends);
    EXPECT_EQ(driver->RunOutcome(),
              GetParam().ends ? RunDriver::Outcome::WIN : RunDriver::Outcome::UNFINISHED);
}

INSTANTIATE_TEST_SUITE_P(Stages, RunDriverBossDeathTest,
                         ::testing::Values(BossDeathCase{"Stage1", EpisodeStageType::STAGE_1, true},
                                           BossDeathCase{"NightmareRerun5",
                                                         EpisodeStageType::NIGHTMARE_RERUN5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunDriverTest, KeysSteerThroughTheInputHubLikeTheSwipes) {
    ASSERT_TRUE(StartRun());
    std::vector<std::string> rules;
    world().Director()->OnRuleDispatched.add(
        [&rules](const char* rule, AbstractActor*, AbstractActor*) { rules.push_back(rule); });
    using platform::input::Key;
    for (Key key : {Key::RightArrow, Key::LeftArrow, Key::UpArrow, Key::DownArrow, Key::Space}) {
        platform::input::InputControl::keyDown(key);
        StepRun(1);
        platform::input::InputControl::keyUp(key);
        StepRun(1);
    }
    EXPECT_EQ(rules, (std::vector<std::string>{"CharacterChangeLaneLeft", "CharacterChangeLaneRight",
                                               "CharacterJump", "CharacterStomp", "CharacterFireWeapon"}));
}

}  // namespace
}  // namespace kvo::zeph::test
