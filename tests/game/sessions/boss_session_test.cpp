#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/sessions/boss_session.hpp"
#include "session_test_fixture.hpp"

namespace kvo::zeph::session_test {
namespace {

class BossSessionTest : public SessionTest {
protected:
    std::shared_ptr<BossDefinition> Boss(int32_t total, float nightmareMultiplier = 1.25f) {
        auto boss = std::make_shared<BossDefinition>();
        boss->TotalHitPoints = total;
        boss->NightmareModeHitPointsMultiplier = nightmareMultiplier;
        boss->BossPortraitIconName = "Portrait";
        boss->CollisionRigBasedDamage = 2;
        auto pattern = std::make_shared<BossBehaviourPatternStageDefinition>();
        pattern->Stage = EpisodeStageType::STAGE_3;
        pattern->SecondaryAttackFrequency = 0.4f;
        boss->BossBehaviourPatternStageDefinitions.push_back(pattern);
        boss->HandleAfterJSONDecode();
        return boss;
    }
    std::shared_ptr<StageDefinition> Stage(float multiplier,
                                           EpisodeStageType type = EpisodeStageType::STAGE_3) {
        auto stage = std::make_shared<StageDefinition>();
        stage->Stage = type;
        stage->BossHealthMultiplier = multiplier;
        return stage;
    }
};

TEST_F(BossSessionTest, StageHitPointsDependOnWhetherThePlayerHasBeatenALevel) {
    struct Case {
        bool beaten;
        int32_t total;
        float stageMultiplier, newPlayerMultiplier;
        int32_t expected;
    };
    const std::vector<Case> cases = {
        {true, 40, 1.5f, 0.5f, 60},  {false, 40, 1.5f, 0.5f, 20},  // new players skip the stage factor
        {true, 45, 0.5f, 0.5f, 22},  {true, 47, 0.5f, 0.5f, 24},   // 22.5 and 23.5: halves to even
        {false, 45, 3.0f, 0.5f, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + (c.beaten ? " beaten" : " new"));
        app.BeatenAnyLevel = c.beaten;
        app.Content->InitialSetup->NewPlayerBossHealthMultiplier = c.newPlayerMultiplier;
        EXPECT_EQ(BossSession::BossHealthForStage(*Boss(c.total), *Stage(c.stageMultiplier)), c.expected);
    }
}

TEST_F(BossSessionTest, StartsBenchedAtFullHealthAndForwardsTheStagesData) {
    auto boss = Boss(40);
    BossSession session(boss, Stage(1.5f));
    EXPECT_EQ(session.TotalHitPoints(), 60);
    EXPECT_EQ(session.CurrentHitPoints(), 60);
    EXPECT_EQ(session.State(), BossState::BENCHED);
    EXPECT_EQ(session.Stage(), EpisodeStageType::STAGE_3);
    EXPECT_EQ(session.Definition(), boss);
    EXPECT_EQ(session.BossPortraitIconName(), "Portrait");
    EXPECT_EQ(session.CollisionRigBasedDamage(), 2);
    EXPECT_EQ(session.SecondaryAttackFrequency(), 0.4f);
    EXPECT_THROW(BossSession(nullptr, Stage(1.0f)), std::invalid_argument);
    EXPECT_THROW(BossSession(boss, nullptr), std::invalid_argument);
}

TEST_F(BossSessionTest, HitPointsClampAndRaiseOncePerChangeWhileStateAlwaysRaises) {
    BossSession session(Boss(40), Stage(1.5f));
    Record(session);
    session.SetCurrentHitPoints(60);  // unchanged
    session.SetCurrentHitPoints(-5);
    EXPECT_EQ(session.CurrentHitPoints(), 0);
    EXPECT_EQ(session.HitPointPercentage(), 0.0f);
    session.SetCurrentHitPoints(500);
    EXPECT_EQ(session.CurrentHitPoints(), 60);
    EXPECT_EQ(session.HitPointPercentage(), 1.0f);
    session.SetState(BossState::IN_PLAY);
    session.SetState(BossState::IN_PLAY);
    EXPECT_EQ(TakeBindingNames(),
              (std::vector<std::string>{"BINDING_HIT_POINTS_CHANGED", "BINDING_HIT_POINTS_CHANGED",
                                        "BINDING_PLAY_STATE_CHANGED", "BINDING_PLAY_STATE_CHANGED"}));
    session.SetTotalHitPoints(0);
    EXPECT_EQ(session.CurrentHitPoints(), 60);  // the total alone raises and changes nothing else
    EXPECT_EQ(session.HitPointPercentage(), 0.0f);
    EXPECT_TRUE(bindings.empty());
}

TEST_F(BossSessionTest, EveryNightmareResurrectionRaisesTheTotalAgain) {
    BossSession session(Boss(40, 1.25f), Stage(1.5f));
    session.SetCurrentHitPoints(0);
    Record(session);
    session.ResetBossForNightmareMode();
    EXPECT_EQ(session.TotalHitPoints(), 75);
    EXPECT_EQ(session.CurrentHitPoints(), 75);
    session.ResetBossForNightmareMode();
    EXPECT_EQ(session.TotalHitPoints(), 94);  // 93.75 rounded up
    EXPECT_EQ(session.CurrentHitPoints(), 94);
    EXPECT_EQ(TakeBindingNames(),
              (std::vector<std::string>{"BINDING_HIT_POINTS_CHANGED", "BINDING_HIT_POINTS_CHANGED"}));
}

}  // namespace
}  // namespace kvo::zeph::session_test
