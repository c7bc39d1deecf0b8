/*
 * Turns both punch event names into one OnBossPunch event and leaves other names to the shared
 * relay.
 */
#include "bosses/city/city_boss_event_actions.hpp"

namespace kvo::zeph {

bool CityBossEventActions::Invoke(const std::string& method) {
    if (method == "OnPunchLeft" || method == "OnPunchRight") {
        OnBossPunch.raise();
        return true;
    }
    return BossEventActions::Invoke(method);
}

void CityBossEventActions::DisposeActions() {
    BossEventActions::DisposeActions();
    OnBossPunch.clear();
}

}  // namespace kvo::zeph
