#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/boss.hpp"
#include "actors/environment_reset_data.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/platform_data_vo.hpp"
#include "run/definitions/spawn_definition.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/spawn_pattern_session.hpp"
#include "run/spawning/spawn_pattern_manager.hpp"
#include "run/spawning/spawn_timer.hpp"
#include "run/timing/game_timer.hpp"
#include "tests/game/run/run_test.hpp"

namespace kvo::zeph::test {
namespace {

using enum SpawnPatternItemType;
using Mode = SpawnPatternManager::Mode;
using State = SpawnPatternManager::State;

// Timer lengths: one that runs out within two frames, one that never does in a test.
constexpr float SHORT = 0.01f;
constexpr float NEVER = 1.0e6f;
constexpr float EPS = 1e-4f;

struct Cell {
    std::string Kind;
    platform::Vec3 Position;
    int32_t Value = 0;
    // How far the track had moved when the cell spawned; not compared.
    float Advanced = 0.0f;

    bool operator==(const Cell& other) const {
        return Kind == other.Kind && Value == other.Value &&
               glm::all(glm::lessThan(glm::abs(Position - other.Position), platform::Vec3(EPS)));
    }
};

std::ostream& operator<<(std::ostream& out, const Cell& cell) {
    return out << cell.Kind << "(" << cell.Position.x << ", " << cell.Position.y << ", " << cell.Position.z
               << ")#" << cell.Value;
}

std::shared_ptr<SpawnTimerDefinition> Timer(float time) {
    auto timer = std::make_shared<SpawnTimerDefinition>();
    timer->MinTime = time;
    timer->MaxTime = time;
    return timer;
}

std::shared_ptr<SpawnWeightDefinition> Weights(std::vector<std::pair<int32_t, int32_t>> pairs) {
    auto weights = std::make_shared<SpawnWeightDefinition>();
    weights->Weights.emplace();
    for (const auto& [weight, value] : pairs) {
        auto pair = std::make_shared<SpawnWeightPairDefinition>();
        pair->Weight = weight;
        pair->Value = value;
        weights->Weights->push_back(pair);
    }
    return weights;
}

std::shared_ptr<SpawnPatternDefinition> Pattern(
    std::vector<SpawnPatternItem> items, SpawnPatternPriority priority = SpawnPatternPriority::COMMON) {
    auto pattern = std::make_shared<SpawnPatternDefinition>();
    for (const SpawnPatternItem& item : items)
        pattern->Items.push_back(std::make_shared<SpawnPatternItem>(item.ItemType, item.GridPos.x,
                                                                    item.GridPos.y, item.GridPos.z));
    pattern->Priority = priority;
    pattern->HandleAfterJSONDecode();
    return pattern;
}

std::shared_ptr<SpawnModeData> ModeData(std::vector<std::shared_ptr<SpawnPatternDefinition>> patterns,
                                        float gap = 3.0f, bool allowMirroring = true) {
    auto data = std::make_shared<SpawnModeData>();
    data->Patterns = std::move(patterns);
    data->GridSpacesBetweenPatterns = gap;
    data->AllowMirroring = allowMirroring;
    return data;
}

class SpawnPatternTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        ASSERT_TRUE(StartRun());
    }

    void TearDown() override {
        if (manager) manager->Dispose();
        manager.reset();
        RunTest::TearDown();
    }

    // The content's spawn data with every timer NEVER, priority always COMMON, and the given
    // default patterns.
    std::shared_ptr<SpawnDefinition> Definition(std::shared_ptr<SpawnModeData> defaultData) {
        auto definition =
            std::make_shared<SpawnDefinition>(*registry().GameSession->Definition->SpawnDefinition);
        for (auto* timer : {&definition->WeaponTimerDefinition, &definition->ExtraVuzezEdirTimerDefinition,
                            &definition->HealthTimerDefinition, &definition->EnergyTimerDefinition,
                            &definition->CollectableDefinition})
            *timer = Timer(NEVER);
        definition->PatternPriorityWeightDefinition = Weights({{1, int32_t(SpawnPatternPriority::COMMON)}});
        definition->DefaultSpawnData = std::move(defaultData);
        return definition;
    }

    BossSession& boss() { return *registry().GameSession->BossSession; }

    // A manager of the definition, initialised on the next frame and recorded into cells.
    void Make(std::shared_ptr<SpawnDefinition> definition, BossState state = BossState::IN_PLAY) {
        boss().SetState(state);
        manager = std::make_shared<SpawnPatternManager>(std::move(definition));
        SpawnPatternManager& m = *manager;
        m.OnSpawnVuzezEdirPickup.add([this](platform::Vec3 p, VuzezEdirType type, bool luck) {
            Record({luck ? "luck" : "ve", p, int32_t(type)});
        });
        m.OnSpawnWeaponPickup.add([this](platform::Vec3 p, WeaponSize size) {
            Record({"weapon", p, int32_t(size)});
        });
        m.OnSpawnHealthPickup.add([this](platform::Vec3 p) { Record({"health", p}); });
        m.OnSpawnEnergyPickup.add([this](platform::Vec3 p) { Record({"energy", p}); });
        m.OnSpawnCollectablePickup.add([this](platform::Vec3 p) { Record({"collectable", p}); });
        m.OnSpawnObstacle.add([this](platform::Vec3 p, ObstacleSize size) {
            Record({"obstacle", p, int32_t(size)});
        });
        m.OnSpawnPlatform.add([this](platform::Vec3 p, bool ramp) {
            Record({ramp ? "ramp" : "platform", p});
        });
        m.OnSpawnDanger.add([this](platform::Vec3 p) { Record({"danger", p}); });
        m.OnRegisterPlatformData.add(
            [this](std::shared_ptr<PlatformDataVO> data) { platforms.push_back(data); });
        StepRun(1);
        ASSERT_TRUE(manager->IsInitialised());
    }

    // The track moves toward the character by distance, then one track step.
    void Advance(float distance) {
        EnvironmentResetData reset;
        reset.OffsetVirtualZ = -distance;
        manager->HandleEnvironmentRecenter(reset);
        advanced += distance;
        manager->OnUpdateRoute();
    }
    // Far enough that the next pattern, of that virtual length, starts and spawns whole.
    float DistanceToWholePattern(float virtualLength) {
        return manager->NextSpawnPatternStart() - manager->CurrentSpawnVirtualZ() + virtualLength + 0.01f;
    }

    void Record(Cell cell) {
        cell.Advanced = advanced;
        cells.push_back(cell);
    }

    std::map<std::string, int> Counts() const {
        std::map<std::string, int> counts;
        for (const Cell& cell : cells) ++counts[cell.Kind];
        return counts;
    }

    std::shared_ptr<SpawnPatternManager> manager;
    float advanced = 0.0f;
    std::vector<Cell> cells;
    std::vector<std::shared_ptr<PlatformDataVO>> platforms;
};

// The grid of the built-in content, the first pattern 20 grid depths beyond the first horizon,
// and a boss still benched before its first obstacle phase: nothing spawns and nothing throws
// until the boss enters play.
TEST_F(SpawnPatternTest, WaitsForTheFirstPatternAndForObstacleDataBeforeTheBossEnters) {
    Make(Definition(ModeData({Pattern({{VUZEZ_EDIR, 0, 0, 0}})})), BossState::BENCHED);
    ASSERT_FALSE(registry().Boss->ActiveObstacleMode());
    EXPECT_FLOAT_EQ(manager->GridToVirtual().x, 1.5f);
    EXPECT_FLOAT_EQ(manager->GridToVirtual().y, 1.875f);
    EXPECT_FLOAT_EQ(manager->GridToVirtual().z, 1.75f);
    EXPECT_FLOAT_EQ(manager->SpawnVirtualZFromCamera(), 7.5f);
    EXPECT_NEAR(manager->NextSpawnPatternStart() - manager->CurrentSpawnVirtualZ(), 35.0f, EPS);
    EXPECT_EQ(manager->CurrentState(), State::BREAK);
    EXPECT_EQ(manager->CurrentMode(), Mode::OBSTACLE);

    for (int i = 0; i < 30; ++i) EXPECT_NO_THROW(Advance(2.5f));
    EXPECT_TRUE(cells.empty());
    EXPECT_EQ(manager->CurrentState(), State::BREAK);
    EXPECT_EQ(manager->PriorityMap(Mode::OBSTACLE), nullptr);

    boss().SetState(BossState::TRANSITION_INTO_PLAY);
    EXPECT_EQ(manager->CurrentMode(), Mode::DEFAULT);
    Advance(0.0f);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0].Kind, "ve");
}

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
    const float length = pattern->GridDepth() * 1.75f;

    std::optional<SpawnPatternManager::PreviousSpawnPatternData> before;
    for (int k = 0; k < 12; ++k) {
        SCOPED_TRACE("pattern " + std::to_string(k));
        cells.clear();
        const float distance = DistanceToWholePattern(length);
        const float start = manager->NextSpawnPatternStart() - distance;
        Advance(distance);
        ASSERT_EQ(manager->CurrentState(), State::BREAK);
        ASSERT_TRUE(manager->PreviousData());
        const auto placed = *manager->PreviousData();
        EXPECT_NEAR(manager->NextSpawnPatternStart(), start + length + gap * 1.75f, EPS);

        std::vector<Cell> expected;
        for (const auto& item : pattern->Items) {
            const platform::Vec3 grid = item->GridPos;
            const float x = (placed.WasMirrored ? -grid.x : grid.x) + float(placed.LaneOffset);
            expected.push_back({"ve", {1.5f * x, 1.875f * grid.y, 1.75f * grid.z + start}, 1});
        }
        EXPECT_EQ(cells, expected);

        if (pattern->IsSingleLane()) {
            EXPECT_FALSE(placed.WasMirrored);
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
    auto run = [this](uint32_t seed) {
        if (manager) manager->Dispose();
        cells.clear();
        Make(registry().GameSession->Definition->SpawnDefinition);
        const float firstStart = manager->NextSpawnPatternStart();
        advanced = 0.0f;
        reseed(seed);
        for (int i = 0; i < 200; ++i) Advance(2.5f);
        for (Cell& cell : cells) cell.Position.z += cell.Advanced - firstStart;
        return cells;
    };
    const std::vector<Cell> first = run(11);
    EXPECT_GT(first.size(), 20u);
    EXPECT_EQ(run(11), first);
    EXPECT_NE(run(12), first);
}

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
    player.SetEnergyDropMatchCooldown(0);
    player.SetCollectableDropMatchCooldown(0);
    player.SetPendingCollectableDrop(c.Collectable == SHORT ? "pickup_collectable_pending" : "");

    Make(definition, BossState::IN_PLAY);
    if (c.StartExtra) manager->ExtraVuzezEdirTimer()->Restart();
    Advance(DistanceToWholePattern(0.0f));
    ASSERT_EQ(manager->CurrentState(), State::SPAWNING);
    boss().SetState(c.Boss);
    StepRun(3);
    Advance(3 * 1.75f);
    EXPECT_EQ(manager->CurrentState(), State::BREAK);

    std::map<std::string, int> expected = c.Expected;
    expected["platform"] = 1;
    expected["ramp"] = 1;
    expected["danger"] = 1;
    EXPECT_EQ(Counts(), expected);
    EXPECT_EQ(platforms.size(), 2u);
}

const std::map<std::string, int> FOUR_VE = {{"ve", 4}};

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
