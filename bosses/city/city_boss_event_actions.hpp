#pragma once
// The City boss's relay: the shared events and the punches of its victory.
#include <string>

#include "bosses/common/boss_event_actions.hpp"

namespace kvo::zeph {

class CityBossEventActions : public BossEventActions {
public:
    // Raised by both "OnPunchLeft" and "OnPunchRight".
    platform::Event<> OnBossPunch;

    bool Invoke(const std::string& method) override;
    void DisposeActions() override;
};

}  // namespace kvo::zeph
