#include "run/definitions/xp_definition.hpp"

#include <limits>
#include <string>
#include <utility>

#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "run/definitions/detail/lookup.hpp"

namespace kvo::zeph {

namespace {

int32_t Checked(int64_t value, int32_t level) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        detail::FailContent("[XPDefinition] - experience of level " + std::to_string(level) +
                            " is beyond the 32-bit range");
    }
    return int32_t(value);
}

}  // namespace

void XPDefinition::HandleAfterJSONDecode() {
    CalculateXPValues();
}

void XPDefinition::CalculateXPValues() {
    if (CharacterMaxLevel < 2) {
        detail::FailContent("[XPDefinition] - CharacterMaxLevel: must be at least 2, is " +
                            std::to_string(CharacterMaxLevel));
    }
    if (CharacterMaxLevel > MAX_CHARACTER_LEVEL) {
        platform::log::error("[XPDefinition] - CharacterMaxLevel " + std::to_string(CharacterMaxLevel) +
                             " is above " + std::to_string(MAX_CHARACTER_LEVEL) + "; clamped");
        CharacterMaxLevel = MAX_CHARACTER_LEVEL;
    }
    std::vector<int32_t> perLevel(size_t(CharacterMaxLevel) + 1, 0);
    std::vector<int32_t> total(size_t(CharacterMaxLevel) + 1, 0);
    perLevel[2] = XPBase;
    total[2] = XPBase;
    for (int32_t level = 3; level <= CharacterMaxLevel; ++level) {
        const int64_t steps = XPInterval == 0 ? 0 : (level - 1) / XPInterval;
        perLevel[level] =
            Checked(int64_t(perLevel[level - 1]) + XPStepInitial + int64_t(XPStepIncrease) * steps, level);
        total[level] = Checked(int64_t(total[level - 1]) + perLevel[level], level);
    }
    m_XPPerLevel = std::move(perLevel);
    m_XPTotal = std::move(total);
}

int32_t XPDefinition::GetXPForLevel(int32_t level) const {
    return ValueForLevel(m_XPPerLevel, level);
}

int32_t XPDefinition::GetTotalXPForLevel(int32_t level) const {
    return ValueForLevel(m_XPTotal, level);
}

int32_t XPDefinition::ValueForLevel(const std::vector<int32_t>& table, int32_t level) const {
    if (level < 1 || level > CharacterMaxLevel || size_t(level) >= table.size()) {
        platform::log::error(
            platform::base::format("Undefined XP for level {0}; level must be between {1} and {2} (max).",
                                   level, 1, CharacterMaxLevel));
        return 0;
    }
    return table[size_t(level)];
}

void XPDefinition::describe(platform::codec::json::Schema<XPDefinition>& s) {
    s.field("CharacterMaxLevel", &XPDefinition::CharacterMaxLevel);
    s.field("XPBase", &XPDefinition::XPBase);
    s.field("XPStepInitial", &XPDefinition::XPStepInitial);
    s.field("XPStepIncrease", &XPDefinition::XPStepIncrease);
    s.field("XPInterval", &XPDefinition::XPInterval);
    s.field("SkipCostPerXP", &XPDefinition::SkipCostPerXP);
}

}  // namespace kvo::zeph
