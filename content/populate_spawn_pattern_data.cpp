/*
 * Builds the sets of spawn patterns for the default mode and for each obstacle mode. Init must run
 * first: it turns the character's timing into two static tables of offsets, one along a jump arc
 * and one along a lane change. Populate then builds the default set, whose jump and fork patterns
 * follow those offsets through InsertRun, and the obstacle sets, which are laid out on fixed
 * cells. In each position x is the lane, y the height and z the depth.
 */
#include "content/populate_spawn_pattern_data.hpp"

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "platform/core/reset.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/constants/obstacle_mode_type.hpp"

namespace kvo::zeph {

std::vector<PopulateSpawnPatternData::GridPos> PopulateSpawnPatternData::s_JumpPositions;
std::vector<PopulateSpawnPatternData::GridPos> PopulateSpawnPatternData::s_LaneChangePositions;
// Checked by Populate, because empty offset tables would otherwise give a jump pattern without
// items and no error.
bool PopulateSpawnPatternData::s_Initialized = false;

// The offset tables are static and outlive a single content build; after this hook has run,
// Populate throws until Init is called again.
PLATFORM_RESET_HOOK(zephPopulateSpawnPatternData) {
    PopulateSpawnPatternData::Reset();
}

namespace {

using enum SpawnPatternItemType;
using Pattern = std::shared_ptr<SpawnPatternDefinition>;

void Add(SpawnPatternDefinition& vo, SpawnPatternItemType type, float x, float y, float z) {
    vo.Items.push_back(std::make_shared<SpawnPatternItem>(type, x, y, z));
}

// Priority is set after fill, so fill can't change it, and HandleAfterJSONDecode comes last so
// that it sees the finished items and priority.
Pattern NewPattern(SpawnPatternPriority priority, const std::function<void(SpawnPatternDefinition&)>& fill) {
    auto pattern = std::make_shared<SpawnPatternDefinition>();
    fill(*pattern);
    pattern->Priority = priority;
    pattern->HandleAfterJSONDecode();
    return pattern;
}

std::shared_ptr<SpawnModeData> NewSet(float gap, bool allowMirroring, std::vector<Pattern> patterns) {
    auto set = std::make_shared<SpawnModeData>();
    set->GridSpacesBetweenPatterns = gap;
    // Mirroring is only ever switched off here; true leaves the value the set was constructed
    // with.
    if (!allowMirroring) set->AllowMirroring = false;
    set->Patterns = std::move(patterns);
    return set;
}

// A ramp at depth 0, then a platform at each further depth with the given item above it.
Pattern PlatformRun(std::initializer_list<SpawnPatternItemType> above) {
    // The argument {SPECIAL} gives three items: a ramp at depth 0, a platform at depth 1 and a
    // SPECIAL at height 1 above it.
    return NewPattern(SpawnPatternPriority::COMMON, [&](SpawnPatternDefinition& vo) {
        Add(vo, PLATFORM_RAMP, 0, 0, 0);
        float depth = 1;
        for (SpawnPatternItemType item : above) {
            Add(vo, PLATFORM, 0, 0, depth);
            Add(vo, item, 0, 1, depth);
            ++depth;
        }
    });
}

// One row of three lanes, −1, 0 and +1, at depth 0.
Pattern Row(SpawnPatternItemType left, SpawnPatternItemType middle, SpawnPatternItemType right) {
    return NewPattern(SpawnPatternPriority::COMMON, [&](SpawnPatternDefinition& vo) {
        Add(vo, left, -1, 0, 0);
        Add(vo, middle, 0, 0, 0);
        Add(vo, right, 1, 0, 0);
    });
}

// Platforms over dangers: the lanes whose flag is set carry a ramp and platforms up to
// lastPlatformDepth; every other cell up to lastDepth is a danger. above(lane, depth) gives the
// item over a platform cell, or DANGER for none.
Pattern Lava(const bool (&platformLanes)[3], int lastPlatformDepth, int lastDepth,
             const std::function<SpawnPatternItemType(int, int)>& above) {
    return NewPattern(SpawnPatternPriority::COMMON, [&](SpawnPatternDefinition& vo) {
        for (int depth = 0; depth <= lastDepth; ++depth) {
            for (int lane = -1; lane <= 1; ++lane) {
                const auto x = static_cast<float>(lane);
                const auto z = static_cast<float>(depth);
                // Lanes run from −1 to 1 and the flags from index 0, hence the shift by one.
                // Danger cells never get an item above them.
                if (!platformLanes[lane + 1] || depth > lastPlatformDepth) {
                    Add(vo, DANGER, x, 0, z);
                    continue;
                }
                Add(vo, depth == 0 ? PLATFORM_RAMP : PLATFORM, x, 0, z);
                const SpawnPatternItemType item = above(lane, depth);
                if (item != DANGER) Add(vo, item, x, 1, z);
            }
        }
    });
}

Pattern FloorIsLava(const bool (&platformLanes)[3]) {
    // The lower of two platform lanes, on the expectation that exactly two flags are set: −1 if
    // the left lane has a platform, otherwise the middle one.
    const int lowerLane = platformLanes[0] ? -1 : 0;
    // Both lanes carry a VUZEZ_EDIR at depth 2; at depth 4 the lower lane carries the SPECIAL and
    // the other a VUZEZ_EDIR.
    return Lava(platformLanes, 4, 6, [lowerLane](int lane, int depth) {
        if (depth == 2) return VUZEZ_EDIR;
        if (depth == 4) return lane == lowerLane ? SPECIAL : VUZEZ_EDIR;
        return DANGER;
    });
}

Pattern NightmareFloorIsLava(const bool (&platformLanes)[3]) {
    return Lava(platformLanes, 3, 5, [](int, int depth) { return depth == 2 ? SPECIAL : DANGER; });
}

// Index 0 is lane −1, index 1 lane 0 and index 2 lane +1.
constexpr bool kLanesLeftMiddle[3] = {true, true, false};
constexpr bool kLanesLeftRight[3] = {true, false, true};
constexpr bool kLanesMiddleRight[3] = {false, true, true};
constexpr bool kLaneLeft[3] = {true, false, false};
constexpr bool kLaneMiddle[3] = {false, true, false};
constexpr bool kLaneRight[3] = {false, false, true};

std::shared_ptr<SpawnModeData> DefaultSet() {
    using B = PopulateSpawnPatternData;
    Pattern line = NewPattern(SpawnPatternPriority::COMMON, [](SpawnPatternDefinition& vo) {
        for (float depth = 0; depth < 4; ++depth) Add(vo, VUZEZ_EDIR, 0, 0, depth);
        Add(vo, SPECIAL, 0, 0, 4);
    });
    Pattern jump = NewPattern(SpawnPatternPriority::COMMON, [](SpawnPatternDefinition& vo) {
        B::InsertJump(vo, {0, 0, 0}, true);
    });
    // Both lane changes start in the cell after the first; the repeated start is dropped.
    Pattern fork = NewPattern(SpawnPatternPriority::UNCOMMON, [](SpawnPatternDefinition& vo) {
        Add(vo, VUZEZ_EDIR, 0, 0, 0);
        // Each branch is three steps from depth 1 plus a SPECIAL one depth beyond its end. That
        // makes nine items with the first, and eight once the shared cell (0, 0, 1) is kept only
        // once.
        B::GridPos end = B::InsertLeftLaneChange(vo, {0, 0, 1}, false);
        Add(vo, SPECIAL, end.x, end.y, end.z + 1);
        end = B::InsertRightLaneChange(vo, {0, 0, 1}, false);
        Add(vo, SPECIAL, end.x, end.y, end.z + 1);
        B::RemoveDuplicateItems(vo);
    });
    return NewSet(4, true, {line, jump, fork});
}

std::shared_ptr<SpawnModeData> ObstacleModeSet(ObstacleModeType mode) {
    switch (mode) {
        case ObstacleModeType::WALKERS:
            return NewSet(4, true, {PlatformRun({VUZEZ_EDIR, VUZEZ_EDIR, VUZEZ_EDIR, SPECIAL})});
        case ObstacleModeType::JUMPERS:
            return NewSet(4, true, {PlatformRun({SPECIAL})});
        case ObstacleModeType::FLYERS_SIMPLE:
            return NewSet(2, true, {PlatformRun({VUZEZ_EDIR, VUZEZ_EDIR, SPECIAL, VUZEZ_EDIR, VUZEZ_EDIR})});
        case ObstacleModeType::FLYERS:
            // The three rows already move the obstacle through each lane, so mirroring would add
            // nothing new.
            return NewSet(10, false,
                          {Row(SPECIAL, SPECIAL, OBSTACLE_LARGE), Row(SPECIAL, OBSTACLE_LARGE, SPECIAL),
                           Row(OBSTACLE_LARGE, SPECIAL, SPECIAL)});
        case ObstacleModeType::THE_FLOOR_IS_LAVA:
            // A gap of 0 leaves no grid spaces between patterns. Mirroring still adds variety:
            // left and middle mirrored gives middle and right, but with the SPECIAL on the outer
            // lane instead of the middle.
            return NewSet(0, true,
                          {FloorIsLava(kLanesLeftMiddle), FloorIsLava(kLanesLeftRight),
                           FloorIsLava(kLanesMiddleRight)});
        case ObstacleModeType::NIGHTMARE_WALKERS:
            return NewSet(2, true, {PlatformRun({VUZEZ_EDIR, VUZEZ_EDIR, VUZEZ_EDIR, SPECIAL})});
        case ObstacleModeType::NIGHTMARE_JUMPERS:
            return NewSet(2, true, {PlatformRun({SPECIAL})});
        case ObstacleModeType::NIGHTMARE_FLYERS:
            return NewSet(
                6, false,
                {Row(SPECIAL, OBSTACLE_LARGE, OBSTACLE_LARGE), Row(OBSTACLE_LARGE, SPECIAL, OBSTACLE_LARGE),
                 Row(OBSTACLE_LARGE, OBSTACLE_LARGE, SPECIAL)});
        case ObstacleModeType::NIGHTMARE_THE_FLOOR_IS_LAVA:
            return NewSet(0, false,
                          {NightmareFloorIsLava(kLaneLeft), NightmareFloorIsLava(kLaneMiddle),
                           NightmareFloorIsLava(kLaneRight)});
    }
    throw std::logic_error("unknown obstacle mode");
}

}  // namespace

void PopulateSpawnPatternData::Reset() {
    s_JumpPositions.clear();
    s_LaneChangePositions.clear();
    s_Initialized = false;
}

void PopulateSpawnPatternData::Init(const InitialSetupDefinition& initialSetup) {
    // Cleared first, so that building the content twice in one process gives the same offsets.
    Reset();
    s_Initialized = true;
    // Grid depths passed per second, so SecondsBetweenGridDepths must not be 0. At 0.5 seconds per
    // depth this is 2, and a jump of 1.5 seconds spans 3 depths.
    const float d = 1.0f / initialSetup.SecondsBetweenGridDepths;
    const float t = initialSetup.CharacterJumpDuration;
    for (int i = 0; i <= 6; ++i) {
        const float b = static_cast<float>(i) / 6.0f;
        // Maps the fraction b from 0..1 to −1..1, so that 1 − c² is a parabola with height 0 at
        // both ends and 1 in the middle. Step 1 has c = −2/3 and height 5/9; step 3 has c = 0 and
        // height 1.
        const float c = 2.0f * b - 1.0f;
        s_JumpPositions.emplace_back(0.0f, 1.0f - c * c, d * t * b);
    }
    // Used as a time in seconds, whatever its name says: multiplied by depths per second it gives
    // the depths that pass during the change.
    const float l = initialSetup.CharacterChangeLaneSpeed;
    for (int i = 0; i <= 2; ++i) {
        const float b = static_cast<float>(i) * 0.5f;
        s_LaneChangePositions.emplace_back(b, 0.0f, d * l * b);
    }
}

// Shared by the jump and lane-change inserts. Offsets are measured from startPos and not from the
// previous item, count must not exceed the table's size, and a count of 0 appends nothing and
// returns startPos.
PopulateSpawnPatternData::GridPos PopulateSpawnPatternData::InsertRun(SpawnPatternDefinition& vo,
                                                                      const GridPos& startPos,
                                                                      const std::vector<GridPos>& offsets,
                                                                      size_t count, float xSign,
                                                                      bool endsInSpecial) {
    GridPos last = startPos;
    for (size_t i = 0; i < count; ++i) {
        const GridPos& o = offsets[i];
        last = GridPos(startPos.x + xSign * o.x, startPos.y + o.y, startPos.z + o.z);
        const bool special = endsInSpecial && i + 1 == count;
        Add(vo, special ? SPECIAL : VUZEZ_EDIR, last.x, last.y, last.z);
    }
    return last;
}

PopulateSpawnPatternData::GridPos PopulateSpawnPatternData::InsertJump(SpawnPatternDefinition& vo,
                                                                       const GridPos& startPos,
                                                                       bool endsInSpecial) {
    return InsertRun(vo, startPos, s_JumpPositions, s_JumpPositions.size(), 1.0f, endsInSpecial);
}

PopulateSpawnPatternData::GridPos PopulateSpawnPatternData::InsertHalfJump(SpawnPatternDefinition& vo,
                                                                           const GridPos& startPos,
                                                                           bool endsInSpecial) {
    // Seven offsets give 4, so the run ends at index 3, the apex. An empty table gives 0.
    const size_t count = (s_JumpPositions.size() + 1) / 2;
    return InsertRun(vo, startPos, s_JumpPositions, count, 1.0f, endsInSpecial);
}

PopulateSpawnPatternData::GridPos PopulateSpawnPatternData::InsertRightLaneChange(SpawnPatternDefinition& vo,
                                                                                  const GridPos& startPos,
                                                                                  bool endsInSpecial) {
    return InsertRun(vo, startPos, s_LaneChangePositions, s_LaneChangePositions.size(), 1.0f, endsInSpecial);
}

PopulateSpawnPatternData::GridPos PopulateSpawnPatternData::InsertLeftLaneChange(SpawnPatternDefinition& vo,
                                                                                 const GridPos& startPos,
                                                                                 bool endsInSpecial) {
    return InsertRun(vo, startPos, s_LaneChangePositions, s_LaneChangePositions.size(), -1.0f, endsInSpecial);
}

// Positions are compared exactly, so only coordinates that come out as the same floats count as
// equal. The type plays no part: an earlier VUZEZ_EDIR wins over a later SPECIAL in the same cell.
void PopulateSpawnPatternData::RemoveDuplicateItems(SpawnPatternDefinition& vo) {
    std::vector<std::shared_ptr<SpawnPatternItem>> kept;
    for (const auto& item : vo.Items) {
        bool seen = false;
        for (const auto& k : kept) {
            if (k->GridPos.x == item->GridPos.x && k->GridPos.y == item->GridPos.y &&
                k->GridPos.z == item->GridPos.z) {
                seen = true;
                break;
            }
        }
        if (!seen) kept.push_back(item);
    }
    vo.Items = std::move(kept);
}

void PopulateSpawnPatternData::Populate(SpawnDefinition& spawnData) {
    if (!s_Initialized)
        throw std::runtime_error("Unable to populate spawn pattern data without calling `Init` first.");
    spawnData.DefaultSpawnData = DefaultSet();
    // Relies on the enum running without gaps from 0 to this last mode; a mode added after it
    // would not be visited.
    for (int mode = 0; mode <= static_cast<int>(ObstacleModeType::NIGHTMARE_THE_FLOOR_IS_LAVA); ++mode) {
        const auto type = static_cast<ObstacleModeType>(mode);
        const std::string id = EpisodeConstants::GetIDForObstacleModeType(type);
        // A second Populate on the same record ends here, as its first id is already in the map.
        if (!spawnData.ObstacleModeDataMap.add(id, ObstacleModeSet(type)))
            throw std::runtime_error("[SpawnDefinition] - ObstacleModeDataMap[" + id + "]: duplicate id");
    }
}

}  // namespace kvo::zeph
