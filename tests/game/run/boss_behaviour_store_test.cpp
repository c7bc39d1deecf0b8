// The behaviour store's registration order and lookups, and the hit-point thresholds at which a
// boss leaves play.
#include "tests/game/run/boss_test.hpp"

namespace kvo::zeph::test {
namespace {

// ---- The store ---------------------------------------------------------------------------------

TEST(BossBehaviourStoreTest, RegistersInOrderAndLooksUpByItsRules) {
    // Covers the fixed order of the registration steps, and which lookups return null and which
    // throw when there is nothing to find.
    Journal journal;
    auto store = std::make_shared<RecordingStore>(
        &journal, RecordingStore::Ids{{"attack_a"}, {"entrance_a"}, {"exit_a"}, true});
    store->Create();
    // A second Create must do nothing: the journal below holds each registration step only once.
    store->Create();
    EXPECT_EQ(journal, (Journal{"register attacks", "register entrances", "register exits",
                                "register runaway", "register obstacle mode", "register death",
                                "register resurrection", "register victory from kill"}));

    std::shared_ptr<BossBaseAttackCommand> attack = store->GetAttackByID("attack_a", AttackIntensity::HARD);
    ASSERT_NE(attack, nullptr);
    // The intensity is not part of the lookup key; it is passed on to the command that is
    // returned.
    EXPECT_EQ(attack->Intensity(), AttackIntensity::HARD);
    EXPECT_NE(store->GetEntranceByID("entrance_a"), nullptr);
    EXPECT_NE(store->GetExitByID("exit_a"), nullptr);
    // An unknown exit gives null, unlike an unknown attack or entrance, which throws further down.
    // Callers have to check the exit.
    EXPECT_EQ(store->GetExitByID("exit_unknown"), nullptr);
    EXPECT_NE(store->GetObstacleMode(), nullptr);
    // These three registration steps ran too, as the journal shows, yet left nothing behind. Null
    // is the normal answer for a behaviour the boss does not have.
    EXPECT_EQ(store->GetRunaway(), nullptr);
    EXPECT_EQ(store->GetDeath(), nullptr);
    EXPECT_EQ(store->GetVictoryFromKill(), nullptr);
    // Each lookup makes a new command. Both are held at the same time, so differing addresses
    // really mean two objects.
    std::shared_ptr<BossBaseCommand> first = store->GetResurrection();
    std::shared_ptr<BossBaseCommand> second = store->GetResurrection();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);

    // The second lookup asks for an entrance under an attack-like id. Both errors must be
    // out_of_range and quote the id that was asked for.
    for (const auto& lookup : std::vector<std::function<void()>>{
             [&] { store->GetAttackByID("attack_unknown", AttackIntensity::EASY); },
             [&] { store->GetEntranceByID("attack_unknown"); }}) {
        try {
            lookup();
            ADD_FAILURE() << "an unknown id was looked up without an error";
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find("'attack_unknown'"), std::string::npos) << error.what();
        }
    }
}

// The repeated id has to be reported by Create, not left for a later lookup, where one
// registration would silently hide the other.
TEST(BossBehaviourStoreTest, AnIdRegisteredTwiceFailsAtCreation) {
    Journal journal;
    auto store = std::make_shared<RecordingStore>(
        &journal, RecordingStore::Ids{{"attack_a", "attack_a"}, {"entrance_a"}, {"exit_a"}, true});
    try {
        store->Create();
        FAIL() << "a repeated id was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("'attack_a'"), std::string::npos) << error.what();
    }
}

// ---- Thresholds --------------------------------------------------------------------------------

struct ThresholdCase {
    const char* Name;
    BossAngerState Anger;
    int32_t Total;
    int32_t Threshold;
};

class BossThresholdTest : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(BossThresholdTest, RoundsThe32BitProductHalvesToEven) {
    EXPECT_EQ(Boss::ExitPlayHitPointThreshold(GetParam().Anger, GetParam().Total), GetParam().Threshold);
}

// HEAVY returns the smallest int32_t, a value that no hit-point count can fall below. The rows at
// 25 for LIGHT and 50 for MEDIUM are the exact halves; the others round to the nearest whole
// number.
INSTANTIATE_TEST_SUITE_P(
    Cases, BossThresholdTest,
    ::testing::Values(ThresholdCase{"Light30", BossAngerState::LIGHT, 30, 20},
                      ThresholdCase{"Medium30", BossAngerState::MEDIUM, 30, 10},
                      ThresholdCase{"Light25HalfToEven", BossAngerState::LIGHT, 25, 16},
                      ThresholdCase{"Medium25", BossAngerState::MEDIUM, 25, 8},
                      ThresholdCase{"Light50", BossAngerState::LIGHT, 50, 33},
                      ThresholdCase{"Medium50HalfToEven", BossAngerState::MEDIUM, 50, 16},
                      ThresholdCase{"Light15", BossAngerState::LIGHT, 15, 10},
                      ThresholdCase{"HeavyNeverLeaves", BossAngerState::HEAVY, 30,
                                    std::numeric_limits<int32_t>::min()}),
    [](const ::testing::TestParamInfo<ThresholdCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kvo::zeph::test
