// Spawn patterns over a run: fallbacks and content errors of the draws, the boss's states, flushes,
// platforms and the timers on the clock.
#include "tests/game/run/spawn_pattern_test.hpp"

namespace kvo::zeph::test {
namespace {

struct DrawCase {
    const char* Name;
    std::vector<std::pair<int32_t, int32_t>> PriorityWeights;
    std::vector<std::shared_ptr<SpawnPatternDefinition>> Patterns;
    // The priority placed, or the text of the exception every track step then throws.
    std::optional<SpawnPatternPriority> Placed;
    const char* Error;
};

class SpawnPatternDrawTest : public SpawnPatternTest, public ::testing::WithParamInterface<DrawCase> {};

// A drawn priority without patterns falls back to the next lower one; content that cannot be
// spawned throws its text at every step, and the spawner stays ready for the next one.
TEST_P(SpawnPatternDrawTest, FallsBackOrThrowsTheContentError) {
    const DrawCase& c = GetParam();
    auto definition = Definition(ModeData(c.Patterns));
    definition->PatternPriorityWeightDefinition = Weights(c.PriorityWeights);
    Make(definition);
    const float distance = DistanceToWholePattern(0.0f);
    if (c.Placed) {
        Advance(distance);
        ASSERT_TRUE(manager->PreviousData());
        EXPECT_EQ(manager->PreviousData()->Priority, int32_t(*c.Placed));
        return;
    }
    // Each pattern start (at most a few track steps apart) throws again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string error;
        for (int step = 0; step < 3 && error.empty(); ++step) {
            try {
                Advance(std::max(0.0f, DistanceToWholePattern(0.0f)));
            } catch (const std::exception& e) {
                error = e.what();
            }
        }
        EXPECT_EQ(error, c.Error) << "attempt " << attempt;
    }
    EXPECT_NE(manager->CurrentState(), State::NOTHING_TO_SPAWN);
    StepRun(2);
}

constexpr auto P = [](SpawnPatternPriority p) { return int32_t(p); };
const auto COMMON_PATTERN = Pattern({{VUZEZ_EDIR, 0, 0, 0}}, SpawnPatternPriority::COMMON);
const auto UNCOMMON_PATTERN = Pattern({{VUZEZ_EDIR, 0, 0, 0}}, SpawnPatternPriority::UNCOMMON);
const auto RARE_PATTERN = Pattern({{VUZEZ_EDIR, 0, 0, 0}}, SpawnPatternPriority::RARE);

INSTANTIATE_TEST_SUITE_P(
    Draws, SpawnPatternDrawTest,
    ::testing::Values(DrawCase{"RareFallsBackToUncommon",
                               {{1, P(SpawnPatternPriority::RARE)}},
                               {COMMON_PATTERN, UNCOMMON_PATTERN},
                               SpawnPatternPriority::UNCOMMON,
                               nullptr},
                      DrawCase{"RareFallsBackToCommon",
                               {{1, P(SpawnPatternPriority::RARE)}},
                               {COMMON_PATTERN},
                               SpawnPatternPriority::COMMON,
                               nullptr},
                      DrawCase{"NothingAtOrBelowTheDraw",
                               {{1, P(SpawnPatternPriority::COMMON)}},
                               {RARE_PATTERN},
                               std::nullopt,
                               "Failed to find valid pattern for mode DEFAULT"},
                      DrawCase{"EmptyWeightTable",
                               {},
                               {COMMON_PATTERN},
                               std::nullopt,
                               "Failed to select weighted value! Were the weights generated correctly?"},
                      DrawCase{"UnknownItemType",
                               {{1, P(SpawnPatternPriority::COMMON)}},
                               {Pattern({{static_cast<SpawnPatternItemType>(42), 0, 0, 0}})},
                               std::nullopt,
                               "Tried to spawn 42, but no code path satisfies!"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The boss's state picks the mode; its death stops spawning until a resume, which starts the next
// pattern ten grid depths beyond the horizon.
TEST_F(SpawnPatternTest, BossStatesPickTheModeAndAResumeRestartsSpawning) {
    Make(Definition(ModeData({Pattern({{VUZEZ_EDIR, 0, 0, 0}, {VUZEZ_EDIR, 0, 0, 8}})})));
    const std::vector<std::pair<BossState, Mode>> table = {
        {BossState::BENCHED, Mode::OBSTACLE},
        {BossState::TRANSITION_INTO_PLAY, Mode::DEFAULT},
        {BossState::RESSURECT_BACK_INTO_PLAY, Mode::DEFAULT},
        {BossState::IN_PLAY, Mode::DEFAULT},
        {BossState::TRANSITION_OUT_OF_PLAY, Mode::DEFAULT},
        {BossState::PRE_DYING, Mode::NONE},
        {BossState::DYING, Mode::NONE},
        {BossState::DEAD, Mode::NONE},
        {BossState::VICTORYFROMKILL, Mode::NONE},
        {BossState::VICTORYFROMOBSTACLE, Mode::OBSTACLE}};
    for (const auto& [state, mode] : table)
        EXPECT_EQ(SpawnPatternManager::ModeForBossState(state), mode) << int(state);
    try {
        SpawnPatternManager::ModeForBossState(static_cast<BossState>(42));
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Tried to find Valid Ids for state 42 but no code path satisfies!");
    }

    // Half a pattern placed, then the boss dies: the rest is dropped and nothing spawns.
    Advance(DistanceToWholePattern(0.0f));
    ASSERT_EQ(manager->CurrentState(), State::SPAWNING);
    ASSERT_EQ(cells.size(), 1u);
    boss().SetState(BossState::DYING);
    EXPECT_EQ(manager->CurrentMode(), Mode::NONE);
    EXPECT_EQ(manager->CurrentState(), State::NOTHING_TO_SPAWN);
    EXPECT_EQ(manager->ActiveData().Pattern, nullptr);
    for (int i = 0; i < 40; ++i) Advance(2.5f);
    EXPECT_EQ(cells.size(), 1u);

    boss().SetState(BossState::RESSURECT_BACK_INTO_PLAY);
    manager->Resume();
    EXPECT_EQ(manager->CurrentState(), State::BREAK);
    Advance(0.0f);
    EXPECT_NEAR(manager->NextSpawnPatternStart() - manager->CurrentSpawnVirtualZ(), 17.5f, EPS);
    EXPECT_EQ(cells.size(), 1u);
    Advance(17.5f + EPS);
    EXPECT_EQ(cells.size(), 2u);
}

// A cell whose spawn ends the boss's play drops the rest of the pattern at once.
TEST_F(SpawnPatternTest, ABossDeathDuringAFlushLeavesTheOtherCellsEmpty) {
    Make(Definition(ModeData({Pattern({{DANGER, 0, 0, 0}, {VUZEZ_EDIR, 1, 0, 0}, {VUZEZ_EDIR, -1, 0, 0}})})));
    manager->OnSpawnDanger.add([this](platform::Vec3) { boss().SetState(BossState::DYING); });
    Advance(DistanceToWholePattern(0.0f));
    EXPECT_EQ(Counts(), (std::map<std::string, int>{{"danger", 1}}));
    EXPECT_EQ(manager->CurrentState(), State::NOTHING_TO_SPAWN);
    for (int i = 0; i < 20; ++i) Advance(2.5f);
    EXPECT_EQ(cells.size(), 1u);
}

// Flat platforms and ramps, in the left and the right lane, register the ground under them.
TEST_F(SpawnPatternTest, PlatformsRegisterTheGroundUnderThem) {
    Make(Definition(ModeData({Pattern({{PLATFORM, 1, 0, 0}, {PLATFORM_RAMP, -1, 0, 0}})}, 3.0f, false)));
    const float distance = DistanceToWholePattern(0.0f);
    const float z = manager->NextSpawnPatternStart() - distance;
    Advance(distance);
    EXPECT_EQ(cells, (std::vector<Cell>{{"platform", {1.5f, 0.0f, z}}, {"ramp", {-1.5f, 0.0f, z}}}));
    ASSERT_EQ(platforms.size(), 2u);
    EXPECT_EQ(platforms[0]->Lane, Lane::LEFT);
    EXPECT_NEAR(platforms[0]->Start.VirtualZ, z - 0.875f, EPS);
    EXPECT_FLOAT_EQ(platforms[0]->Start.Height, 1.5f);
    EXPECT_NEAR(platforms[0]->End.VirtualZ, z + 0.875f + 0.25f, EPS);
    EXPECT_FLOAT_EQ(platforms[0]->End.Height, 1.5f);
    EXPECT_EQ(platforms[1]->Lane, Lane::RIGHT);
    EXPECT_NEAR(platforms[1]->Start.VirtualZ, z - 0.875f, EPS);
    EXPECT_FLOAT_EQ(platforms[1]->Start.Height, 0.0f);
    EXPECT_NEAR(platforms[1]->End.VirtualZ, z + 0.875f, EPS);
}

// Spawn timers count scaled run time: they stand still while the clock is paused, a restart of a
// running timer only redraws its time (so it never counts down twice as fast), and a timer that
// ran out stays expired until restarted.
TEST_F(SpawnPatternTest, TimersRunOnTheClock) {
    GameTimer& clock = *GameTimer::Instance();
    float clockTime = 0.0f;
    clock.OnDeltaTime.add([&](float dt) { clockTime += dt; });
    int expiries = 0;
    SpawnTimer timer(0.5f);
    timer.OnExpire.add([&] { ++expiries; });
    EXPECT_FALSE(timer.HasExpired());
    timer.Restart();

    clock.SetDeltaTimeModifier(0.0f);
    StepRun(30);
    EXPECT_FLOAT_EQ(timer.TimeLeft(), 0.5f);
    clock.SetDeltaTimeModifier(1.0f);

    auto runUntilExpired = [&] {
        clockTime = 0.0f;
        for (int frame = 0; frame < 600 && !timer.HasExpired(); ++frame) StepRun(1);
        return clockTime;
    };
    StepRun(10);
    const float before = clockTime;
    timer.Restart();
    timer.Restart();
    EXPECT_FLOAT_EQ(timer.TimeLeft(), 0.5f);
    const float afterRestart = runUntilExpired();
    EXPECT_GT(before, 0.0f);
    EXPECT_GE(afterRestart, 0.5f - EPS);
    EXPECT_LT(afterRestart, 0.5f + 0.05f);
    EXPECT_EQ(expiries, 1);
    StepRun(5);
    EXPECT_TRUE(timer.HasExpired());
    EXPECT_FALSE(timer.IsCountingDown());
    EXPECT_EQ(expiries, 1);

    timer.RestartNextFrame();
    timer.RestartNextFrame();
    EXPECT_TRUE(timer.HasExpired());
    StepRun(1);
    EXPECT_FALSE(timer.WillRestartNextFrame());
    EXPECT_FALSE(timer.HasExpired());
    timer.Stop();
    EXPECT_TRUE(std::isnan(timer.TimeLeft()));
    StepRun(60);
    EXPECT_FALSE(timer.HasExpired());
    EXPECT_EQ(expiries, 1);

    // Luck shortens both ends: (1 − 0.5)^1 of twice the range.
    SpawnTimerDefinition definition;
    definition.MinTime = 4.0f;
    definition.MaxTime = 6.0f;
    definition.LuckScale = 0.5f;
    SpawnTimer lucky(definition, 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(lucky.MinTime(), 4.0f);
    EXPECT_FLOAT_EQ(lucky.MaxTime(), 6.0f);
}

}  // namespace
}  // namespace kvo::zeph::test
