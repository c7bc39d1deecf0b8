#pragma once
// The character experience table.
#include <cstdint>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class XPDefinition : public velmo::VAbstractDataVO {
public:
    // At least 2; a level above MAX_CHARACTER_LEVEL is read as MAX_CHARACTER_LEVEL.
    int32_t CharacterMaxLevel = 0;
    // The highest level the tables are built for (each level holds two table entries).
    static constexpr int32_t MAX_CHARACTER_LEVEL = 10000;
    // Experience from level 1 to level 2.
    int32_t XPBase = 0;
    int32_t XPStepInitial = 0;
    int32_t XPStepIncrease = 0;
    // Also the level interval of the hit-point increase.
    int32_t XPInterval = 0;
    int32_t SkipCostPerXP = 0;

    // CalculateXPValues().
    void HandleAfterJSONDecode();
    void afterDecode() { HandleAfterJSONDecode(); }

    // Rebuilds both tables; a CharacterMaxLevel below 2, or a step beyond the 32-bit range, fails.
    void CalculateXPValues();

    // Experience of the step into the level; outside 1..CharacterMaxLevel logs an error and gives 0.
    int32_t GetXPForLevel(int32_t level) const;
    // Total experience needed to reach the level; outside 1..CharacterMaxLevel as above.
    int32_t GetTotalXPForLevel(int32_t level) const;

    static void describe(platform::codec::json::Schema<XPDefinition>& s);

private:
    // CharacterMaxLevel + 1 entries each.
    std::vector<int32_t> m_XPPerLevel;
    std::vector<int32_t> m_XPTotal;

    int32_t ValueForLevel(const std::vector<int32_t>& table, int32_t level) const;
};

}  // namespace kvo::zeph
