/*
 * Converts between total experience and the stored pair of level and progress, using the
 * thresholds of a level curve. Decoding only marks the total as pending; the first call that finds
 * a curve rebuilds it. Reads, writes and encoding therefore go through RebuildPendingXP before
 * they touch m_XP.
 */
#include "player/data/xp_data.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "app/app_data.hpp"
#include "platform/core/log.hpp"
#include "player/player_host.hpp"
#include "run/definitions/game_definition.hpp"

namespace kvo::zeph {

XPData::XPData(std::shared_ptr<const kvo::zeph::XPDefinition> definition)
    : m_XPDefinition(std::move(definition)) {}

// A failed lookup is not remembered: while any link in the chain is null, the next call tries
// again.
std::shared_ptr<const kvo::zeph::XPDefinition> XPData::XPDefinition() const {
    if (!m_XPDefinition) {
        PlayerHost* application = PlayerHost::Current();
        if (application) {
            auto appData = application->AppData();
            if (appData && appData->GameDefinition) m_XPDefinition = appData->GameDefinition->XPDefinition;
        }
    }
    return m_XPDefinition;
}

void XPData::SetXPDefinition(std::shared_ptr<const kvo::zeph::XPDefinition> definition) {
    m_XPDefinition = std::move(definition);
}

int32_t XPData::XP() const {
    RebuildPendingXP();
    return m_XP;
}

void XPData::SetXP(int32_t value) {
    const bool hasCurve = RebuildPendingXP();
    // Without a curve the flag is still set here; clearing it stops a later curve from replacing
    // the new value with one rebuilt from Level and Progress.
    m_IsXPRebuildPending = false;
    if (!hasCurve) {
        platform::log::warning("[XPData] - no level curve; the experience is kept without a level");
        m_XP = std::max(value, 0);
        return;
    }
    const auto& curve = *m_XPDefinition;
    // The inner max keeps the upper bound from dropping below 0, which std::clamp does not allow.
    const int32_t clamped =
        std::clamp(value, 0, std::max(curve.GetTotalXPForLevel(curve.CharacterMaxLevel), 0));
    if (clamped == m_XP) return;
    m_XP = clamped;
    RecalculateLevel();
}

// Finds the first level whose successor is still out of reach. If levels 2 and 3 start at 100 and
// 250, 100 XP gives level 2.
void XPData::RecalculateLevel() {
    const auto& curve = *m_XPDefinition;
    const int32_t maxLevel = curve.CharacterMaxLevel;
    for (int32_t level = 1; level < maxLevel; ++level) {
        if (m_XP < curve.GetTotalXPForLevel(level + 1)) {
            Level = level;
            return;
        }
    }
    Level = maxLevel;
}

void XPData::HandleBeforeJSONEncode() {
    // Without a curve the values as read are written back unchanged.
    if (!RebuildPendingXP()) return;
    const auto& curve = *m_XPDefinition;
    Progress = 0.0f;
    if (Level < curve.CharacterMaxLevel) {
        const int32_t current = curve.GetTotalXPForLevel(Level);
        const int32_t next = curve.GetTotalXPForLevel(Level + 1);
        // Equal thresholds would divide by zero. With thresholds 100 and 250, 175 XP gives 75 /
        // 150 = 0.5.
        if (current != next) {
            const float share = float(int64_t(m_XP) - current) / float(int64_t(next) - current);
            Progress = std::clamp(share, 0.0f, 1.0f);
        }
    }
}

void XPData::HandleAfterJSONDecode() {
    m_IsXPRebuildPending = true;
    RebuildPendingXP();
}

bool XPData::RebuildPendingXP() const {
    if (!XPDefinition()) return false;
    if (!m_IsXPRebuildPending) return true;
    m_IsXPRebuildPending = false;
    const auto& curve = *m_XPDefinition;
    int64_t xp = curve.GetTotalXPForLevel(Level);
    if (Level < curve.CharacterMaxLevel) {
        // Halves to even (the default rounding mode); a corrupt share cannot overflow.
        const double gained = std::nearbyint(double(Progress * float(curve.GetXPForLevel(Level + 1))));
        // NaN and infinity add nothing, and clamping comes first because casting an out-of-range
        // double is undefined.
        if (std::isfinite(gained)) xp += int64_t(std::clamp(gained, -4e9, 4e9));
    }
    m_XP = int32_t(std::clamp<int64_t>(xp, 0, int64_t(std::numeric_limits<int32_t>::max())));
    return true;
}

void XPData::describe(platform::codec::json::Schema<XPData>& s) {
    s.field("Level", &XPData::Level);
    s.field("Progress", &XPData::Progress);
}

}  // namespace kvo::zeph
