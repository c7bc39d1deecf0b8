#pragma once
// The Junkyard boss's relay: the shared events and the spoon of its victory.
#include <string>

#include "bosses/common/boss_event_actions.hpp"

namespace kvo::zeph {

class JunkyardBossEventActions : public BossEventActions {
public:
    platform::Event<> OnBossSpawnSpoon;
    platform::Event<> OnBossHideSpoon;

    bool Invoke(const std::string& method) override;
    void DisposeActions() override;
};

}  // namespace kvo::zeph
