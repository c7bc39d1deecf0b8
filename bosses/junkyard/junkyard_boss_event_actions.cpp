/*
 * Turns two spoon method names into events and leaves other names to the base class, whose answer
 * is then returned.
 */
#include "bosses/junkyard/junkyard_boss_event_actions.hpp"

namespace kvo::zeph {

// Names must match exactly, case included. A spoon name returns true even when nobody listens to
// its event.
bool JunkyardBossEventActions::Invoke(const std::string& method) {
    if (method == "OnSpawnSpoon") {
        OnBossSpawnSpoon.raise();
        return true;
    }
    if (method == "OnHideSpoon") {
        OnBossHideSpoon.raise();
        return true;
    }
    return BossEventActions::Invoke(method);
}

// Drops the listeners of the spoon events too, after the base has cleared up its own.
void JunkyardBossEventActions::DisposeActions() {
    BossEventActions::DisposeActions();
    OnBossSpawnSpoon.clear();
    OnBossHideSpoon.clear();
}

}  // namespace kvo::zeph
