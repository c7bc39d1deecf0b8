#pragma once
// A started run with a spawn pattern manager built from hand-made patterns, and the cells it fills.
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

using enum SpawnPatternItemType;
using Mode = SpawnPatternManager::Mode;
using State = SpawnPatternManager::State;

// Timer lengths: one that runs out within two frames, one that never does in a test.
inline constexpr float SHORT = 0.01f;
inline constexpr float NEVER = 1.0e6f;
inline constexpr float EPS = 1e-4f;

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

inline std::ostream& operator<<(std::ostream& out, const Cell& cell) {
    return out << cell.Kind << "(" << cell.Position.x << ", " << cell.Position.y << ", " << cell.Position.z
               << ")#" << cell.Value;
}

inline std::shared_ptr<SpawnTimerDefinition> Timer(float time) {
    auto timer = std::make_shared<SpawnTimerDefinition>();
    timer->MinTime = time;
    timer->MaxTime = time;
    return timer;
}

inline std::shared_ptr<SpawnWeightDefinition> Weights(std::vector<std::pair<int32_t, int32_t>> pairs) {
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

inline std::shared_ptr<SpawnPatternDefinition> Pattern(
    std::vector<SpawnPatternItem> items, SpawnPatternPriority priority = SpawnPatternPriority::COMMON) {
    auto pattern = std::make_shared<SpawnPatternDefinition>();
    for (const SpawnPatternItem& item : items)
        pattern->Items.push_back(std::make_shared<SpawnPatternItem>(item.ItemType, item.GridPos.x,
                                                                    item.GridPos.y, item.GridPos.z));
    pattern->Priority = priority;
    pattern->HandleAfterJSONDecode();
    return pattern;
}

inline std::shared_ptr<SpawnModeData> ModeData(std::vector<std::shared_ptr<SpawnPatternDefinition>> patterns,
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

}  // namespace kvo::zeph::test
