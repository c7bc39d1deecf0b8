#pragma once
// The kills card's row of the run's boss.
#include "ui/run/abstract_enemy_details_control.hpp"

namespace kvo::zeph {

class BossDefinition;

class BossDetailsControl : public AbstractEnemyDetailsControl {
public:
    static constexpr const char* TEMPLATE_ID = "BossDetailsControl_VProc.template";

    void Init(const BossDefinition& bossDefinition, int32_t killCount, bool showKillCount);
    float KillRollRate() const override { return 5.0f; }
};

}  // namespace kvo::zeph
