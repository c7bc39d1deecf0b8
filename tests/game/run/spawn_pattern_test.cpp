// Spawn patterns drawn, placed and turned into cells under a seeded engine.
#include "tests/game/run/spawn_pattern_test.hpp"

namespace kvo::zeph::test {
namespace {
// until the boss enters play.
TEST_F(SpawnPatternTest, WaitsForTheFirstPatternAndForObstacleDataBeforeTheBossEnters) {
    // One pattern with a single pickup cell at the grid origin, so its arrival shows as exactly
    // one recorded cell. Starting BENCHED selects Mode::OBSTACLE, for which no patterns are mapped
    // yet.
    Make(Definition(ModeData({Pattern({{VUZEZ_EDIR, 0, 0, 0}})})), BossState::BENCHED);
    ASSERT_FALSE(registry().Boss->ActiveObstacleMode());
    EXPECT_FLOAT_EQ(manager->GridToVirtual().x, 1.5f);
    EXPECT_FLOAT_EQ(manager->GridToVirtual().y, 1.875f);
    EXPECT_FLOAT_EQ(manager->GridToVirtual().z, 1.75f);
    EXPECT_FLOAT_EQ(manager->SpawnVirtualZFromCamera(), 7.5f);
    // 20 grid depths of 1.75 each make the 35 units.
    EXPECT_NEAR(manager->NextSpawnPatternStart() - manager->CurrentSpawnVirtualZ(), 35.0f, EPS);
    EXPECT_EQ(manager->CurrentState(), State::BREAK);
    EXPECT_EQ(manager->CurrentMode(), Mode::OBSTACLE);

    // 30 steps of 2.5 carry the track 75 units, well beyond the 35 to the first pattern. Distance
    // is therefore not what keeps the cells empty; the mode without patterns is.
    for (int i = 0; i < 30; ++i) EXPECT_NO_THROW(Advance(2.5f));
    EXPECT_TRUE(cells.empty());
    EXPECT_EQ(manager->CurrentState(), State::BREAK);
    EXPECT_EQ(manager->PriorityMap(Mode::OBSTACLE), nullptr);

    boss().SetState(BossState::TRANSITION_INTO_PLAY);
    EXPECT_EQ(manager->CurrentMode(), Mode::DEFAULT);
    // The mode changed as soon as the boss's state did, with no frame in between. A step of no
    // distance is now enough to spawn the pattern, since the track has already moved far enough.
    Advance(0.0f);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].Kind, "ve");
}

// Name becomes the suffix of the test's name. Items are grid cells, with x as the lane from -1 to
// 1, y as the height step and z as the depth.
struct PlacementCase {
    const char* Name;
    std::vector<SpawnPatternItem> Items;
    bool AllowMirroring;
};

class SpawnPatternPlacementTest : public SpawnPatternTest,
                                  public ::testing::WithParamInterface<PlacementCase> {};

// One pattern drawn again and again: every cell where the lane offset and mirroring put it, a
// single-lane pattern never twice in one lane, a mirrorable one alternating, and exactly the
// gap between one pattern's end and the next one's start.
TEST_P(SpawnPatternPlacementTest, RepeatsMoveLanesOrMirrorAndKeepTheGap) {
    const PlacementCase& c = GetParam();
    const float gap = 3.0f;
    auto pattern = Pattern(c.Items);
    Make(Definition(ModeData({pattern}, gap, c.AllowMirroring)));
    // Grid depth times the virtual depth of one grid cell, the same 1.75 that scales the gap and
    // each cell's z below.
    const float length = pattern->GridDepth() * 1.75f;

    std::optional<SpawnPatternManager::PreviousSpawnPatternData> before;
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE("pattern " + std::to_string(k));
        cells.clear();
        // This distance covers the rest of the gap, the pattern's length and 0.01 more, so one
        // step takes the manager from break to break with the whole pattern placed.
        const float distance = DistanceToWholePattern(length);
        // Has to be read before Advance: afterwards NextSpawnPatternStart already means the
        // following pattern. Subtracting the distance gives the start in the coordinates that hold
        // once the track has moved.
        const float start = manager->NextSpawnPatternStart() - distance;
        Advance(distance);
        ASSERT_EQ(manager->CurrentState(), State::BREAK);
        ASSERT_TRUE(manager->PreviousData());
        const auto placed = *manager->PreviousData();
        // The gap is counted in grid depths, so 3 of them put 5.25 units between this pattern's
        // end and the next start.
        EXPECT_NEAR(manager->NextSpawnPatternStart(), start + length + gap * 1.75f, EPS);

        std::vector<Cell> expected;
        for (const auto& item : pattern->Items) {
            const platform::Vec3 grid = item->GridPos;
            // Mirroring flips the lane first and the offset is added after it. With offset 1 and
            // no mirroring, the item at grid (0, 1, 2) is expected at x 1.5, y 1.875 and z start +
            // 3.5.
            const float x = (placed.WasMirrored ? -grid.x : grid.x) + float(placed.LaneOffset);
            expected.push_back({"ve", {1.5f * x, 1.875f * grid.y, 1.75f * grid.z + start}, 1});
        }
        // Vector equality also checks the number of cells and their order, which must be that of
        // the pattern's items. Positions may differ by less than EPS.
        EXPECT_EQ(cells, expected);

        // A single-lane pattern varies by its offset and is not mirrored, even where the case
        // allows mirroring. A wider one keeps offset 0, so mirroring is its only variation.
        if (pattern->IsSingleLane()) {
            EXPECT_FALSE(placed.WasMirrored);
            // Empty on the first round, which has nothing to compare with.
            if (before) {
                EXPECT_NE(placed.LaneOffset, before->LaneOffset);
            }
        } else {
            EXPECT_EQ(placed.LaneOffset, 0);
            if (!c.AllowMirroring) {
                EXPECT_FALSE(placed.WasMirrored);
            } else if (before) {
                EXPECT_NE(placed.WasMirrored, before->WasMirrored);
            }
        }
        before = placed;
    }
}

// SingleLane allows mirroring on purpose, to show that the lane offset is used instead. The lanes
// 1, -1, 0 of Mirrorable become -1, 1, 0 when flipped, so a wrong flip would show in the
// positions.
INSTANTIATE_TEST_SUITE_P(
    Patterns, SpawnPatternPlacementTest,
    ::testing::Values(PlacementCase{"SingleLane", {{VUZEZ_EDIR, 0, 0, 0}, {VUZEZ_EDIR, 0, 1, 2}}, true},
                      PlacementCase{"Mirrorable",
                                    {{VUZEZ_EDIR, 1, 0, 0}, {VUZEZ_EDIR, -1, 1, 1}, {VUZEZ_EDIR, 0, 0, 3}},
                                    true},
                      PlacementCase{"NotMirrorable", {{VUZEZ_EDIR, 1, 0, 0}, {VUZEZ_EDIR, -1, 1, 1}}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The built-in patterns under one seed give one sequence of cells (depths counted from the first
// pattern's start); another seed another.
TEST_F(SpawnPatternTest, OneSeedGivesOneSequenceOfCells) {
    // Builds a fresh manager for each seed and returns a copy of the recorded cells, so an earlier
    // result survives the clearing done by the next run.
    auto run = [this](uint32_t seed) {
        // Make replaces the pointer, so the manager of the run before has to be disposed of first.
        if (manager) manager->Dispose();
        cells.clear();
        Make(registry().GameSession->Definition->SpawnDefinition);
        // Taken before the first step, while no distance has been added, so it can serve as the
        // origin for the depths below.
        const float firstStart = manager->NextSpawnPatternStart();
        advanced = 0.0f;
        // Seeded after Make, which steps a frame of the run. The 200 steps then begin at the
        // seed's first draw, however many draws the set-up took.
        reseed(seed);
        for (int i = 0; i < 200; ++i) Advance(2.5f);
        // A cell's z was recorded in the coordinates of its own moment. Adding the distance moved
        // by then undoes the shifts: with a first start of 95, a cell at z 60 after 40 units lies
        // at depth 60 + 40 - 95 = 5.
        for (Cell& cell : cells) cell.Position.z += cell.Advanced - firstStart;
        return cells;
    };
    const std::vector<Cell> first = run(11);
    // Guards against two empty sequences passing as equal.
    EXPECT_GT(first.size(), 20u);
    EXPECT_EQ(run(11), first);
    EXPECT_NE(run(12), first);
}

// The five floats are timer lengths, SHORT for due and NEVER for not due. Expected leaves out the
// platform, ramp and danger, which the test adds itself.
struct CellCase {
    const char* Name;
    BossState Boss;
    float Health, Weapon, Energy, Collectable, Extra;
    std::map<std::string, int> Expected;
    // Only a VESKA run starts the extra timer; here a case starts it by hand.
    bool StartExtra = false;
};

class SpawnPatternCellTest : public SpawnPatternTest, public ::testing::WithParamInterface<CellCase> {};

// One row of three SPECIAL cells and one Vuzez Edir cell beside obstacles, a platform, a ramp and
// a danger; which timers are due and the boss's state decide what each cell becomes.
TEST_P(SpawnPatternCellTest, TimersAndBossStateDecideEachCell) {
    const CellCase& c = GetParam();
    // A first row placed while the boss is in play; the pattern stays active when the boss's
    // state changes, also into the obstacle mode that has no patterns yet.
    auto definition = Definition(ModeData({Pattern({{DANGER, 0, 0, 0},
                                                    {SPECIAL, -1, 0, 1},
                                                    {SPECIAL, 0, 0, 1},
                                                    {SPECIAL, 1, 0, 1},
                                                    {VUZEZ_EDIR, 0, 1, 1},
                                                    {OBSTACLE_SMALL, -1, 0, 2},
                                                    {OBSTACLE_LARGE, 1, 0, 2},
                                                    {OBSTACLE_ANY, 0, 0, 2},
                                                    {PLATFORM, -1, 0, 3},
                                                    {PLATFORM_RAMP, 1, 0, 3}})}));
    definition->HealthTimerDefinition = Timer(c.Health);
    definition->WeaponTimerDefinition = Timer(c.Weapon);
    definition->EnergyTimerDefinition = Timer(c.Energy);
    definition->CollectableDefinition = Timer(c.Collectable);
    definition->ExtraVuzezEdirTimerDefinition = Timer(c.Extra);
    UserData& player = *app().UserData();
    // Both match cooldowns are set to 0 so that they don't stand in the way of a due timer. The
    // pending drop is named just for cases with a SHORT collectable timer.
    player.SetEnergyDropMatchCooldown(0);
    player.SetCollectableDropMatchCooldown(0);
    player.SetPendingCollectableDrop(c.Collectable == SHORT ? "pickup_collectable_pending" : "");

    // IN_PLAY here whatever the case asks for. A boss benched from the start would put the manager
    // in the obstacle mode without patterns, and the row would never begin.
    Make(definition, BossState::IN_PLAY);
    if (c.StartExtra) manager->ExtraVuzezEdirTimer()->Restart();
    // With length 0 the horizon ends 0.01 past the pattern's start. That places the danger at
    // depth 0 and leaves the rows at depths 1 to 3 for later, hence SPAWNING.
    Advance(DistanceToWholePattern(0.0f));
    ASSERT_EQ(manager->CurrentState(), State::SPAWNING);
    boss().SetState(c.Boss);
    // The SHORT timers must run out before the next rows are reached, because a cell's content is
    // decided when it spawns. Three frames are enough for that.
    StepRun(3);
    // 3 * 1.75 = 5.25 units reach the last row at depth 3, so one step places the rest and ends
    // the pattern.
    Advance(3 * 1.75f);
    EXPECT_EQ(manager->CurrentState(), State::BREAK);

    std::map<std::string, int> expected = c.Expected;
    expected["platform"] = 1;
    expected["ramp"] = 1;
    expected["danger"] = 1;
    // The maps must match exactly, so a kind that a case doesn't list must not have spawned. This
    // is how obstacles are shown to stay away outside BENCHED.
    EXPECT_EQ(Counts(), expected);
    // The platform and the ramp each register their data besides raising their spawn event.
    EXPECT_EQ(platforms.size(), 2u);
}

// Three SPECIAL cells fall back to the ordinary pickup and join the one Vuzez Edir cell.
const std::map<std::string, int> FOUR_VE = {{"ve", 4}};

// The three SPECIAL cells and the Vuzez Edir cell add up to 4 in each case, whatever they turn
// into. Health takes one cell and weapons take the SPECIAL cells left, so both together give 1 + 2
// + 1. Obstacles come on top: small, large and any make 3.
INSTANTIATE_TEST_SUITE_P(
    Cells, SpawnPatternCellTest,
    ::testing::Values(CellCase{"NothingDue", BossState::IN_PLAY, NEVER, NEVER, NEVER, NEVER, NEVER, FOUR_VE},
                      CellCase{"HealthTakesOneSpecial",
                               BossState::IN_PLAY,
                               SHORT,
                               NEVER,
                               NEVER,
                               NEVER,
                               NEVER,
                               {{"health", 1}, {"ve", 3}}},
                      CellCase{"WeaponTakesEverySpecial",
                               BossState::IN_PLAY,
                               NEVER,
                               SHORT,
                               NEVER,
                               NEVER,
                               NEVER,
                               {{"weapon", 3}, {"ve", 1}}},
                      CellCase{"HealthThenWeapons",
                               BossState::TRANSITION_OUT_OF_PLAY,
                               SHORT,
                               SHORT,
                               NEVER,
                               NEVER,
                               NEVER,
                               {{"health", 1}, {"weapon", 2}, {"ve", 1}}},
                      CellCase{"NoWeaponWhileResurrecting", BossState::RESSURECT_BACK_INTO_PLAY, NEVER, SHORT,
                               NEVER, NEVER, NEVER, FOUR_VE},
                      CellCase{"EnergyTakesTheFirstDefaultCell",
                               BossState::IN_PLAY,
                               NEVER,
                               NEVER,
                               SHORT,
                               NEVER,
                               NEVER,
                               {{"energy", 1}, {"ve", 3}}},
                      CellCase{"PendingCollectableDrops",
                               BossState::IN_PLAY,
                               NEVER,
                               NEVER,
                               NEVER,
                               SHORT,
                               NEVER,
                               {{"collectable", 1}, {"ve", 3}}},
                      CellCase{"ExtraTimerMakesOneLuckSpawn",
                               BossState::IN_PLAY,
                               NEVER,
                               NEVER,
                               NEVER,
                               NEVER,
                               SHORT,
                               {{"luck", 1}, {"ve", 3}},
                               true},
                      CellCase{"ExtraTimerNeverStartedForOthers", BossState::IN_PLAY, NEVER, NEVER, NEVER,
                               NEVER, SHORT, FOUR_VE},
                      CellCase{"NoWeaponAfterAnObstacleVictory", BossState::VICTORYFROMOBSTACLE, NEVER, SHORT,
                               NEVER, NEVER, NEVER, FOUR_VE},
                      CellCase{"ObstaclesOnlyWhileBenched",
                               BossState::BENCHED,
                               NEVER,
                               NEVER,
                               NEVER,
                               NEVER,
                               NEVER,
                               {{"obstacle", 3}, {"ve", 4}}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kvo::zeph::test
