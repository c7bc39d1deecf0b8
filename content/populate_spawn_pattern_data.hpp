#pragma once
// The built-in spawn patterns, and the runs along a jump arc or a lane change they are made of.
#include <vector>

#include "platform/math/vector.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/definitions/spawn_definition.hpp"
#include "run/definitions/spawn_pattern_definition.hpp"

namespace kvo::zeph {

class PopulateSpawnPatternData {
public:
    using GridPos = platform::Vec3;

    // Derives the seven jump offsets and the three lane-change offsets from the setup; a second
    // call replaces the offsets of the first.
    static void Init(const InitialSetupDefinition& initialSetup);

    // One item per jump offset from startPos; the last is SPECIAL when endsInSpecial is set.
    // Returns the last position appended.
    static GridPos InsertJump(SpawnPatternDefinition& vo, const GridPos& startPos, bool endsInSpecial);
    // The rising half of the arc, up to and including the apex; startPos when nothing is appended.
    static GridPos InsertHalfJump(SpawnPatternDefinition& vo, const GridPos& startPos, bool endsInSpecial);
    // One item per lane-change offset, stepping x up (right) or down (left).
    static GridPos InsertRightLaneChange(SpawnPatternDefinition& vo, const GridPos& startPos,
                                         bool endsInSpecial);
    static GridPos InsertLeftLaneChange(SpawnPatternDefinition& vo, const GridPos& startPos,
                                        bool endsInSpecial);
    // Keeps the first item of each distinct grid position, in order of first appearance.
    static void RemoveDuplicateItems(SpawnPatternDefinition& vo);

    // The default set and the nine obstacle-mode sets; fails before writing anything without Init.
    static void Populate(SpawnDefinition& spawnData);

    static const std::vector<GridPos>& JumpPositions() { return s_JumpPositions; }
    static const std::vector<GridPos>& LaneChangePositions() { return s_LaneChangePositions; }
    // Back to the state before the first Init.
    static void Reset();

    PopulateSpawnPatternData() = delete;

private:
    static GridPos InsertRun(SpawnPatternDefinition& vo, const GridPos& startPos,
                             const std::vector<GridPos>& offsets, size_t count, float xSign,
                             bool endsInSpecial);

    static std::vector<GridPos> s_JumpPositions;
    static std::vector<GridPos> s_LaneChangePositions;
    static bool s_Initialized;
};

}  // namespace kvo::zeph
