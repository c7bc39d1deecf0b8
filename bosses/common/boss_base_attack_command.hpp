#pragma once
// Base of the boss's attacks, made by the behaviour store with the attack's intensity. On its own
// it plays a plain attack: it waits its length on the run clock and completes.
#include "bosses/common/boss_base_command.hpp"
#include "run/constants/attack_intensity.hpp"

namespace kvo::zeph {

class BossBaseAttackCommand : public BossBaseCommand {
public:
    static constexpr float PLAIN_ATTACK_DURATION = 1.5f;

    explicit BossBaseAttackCommand(AttackIntensity intensity) : m_Intensity(intensity) {}

    AttackIntensity Intensity() const { return m_Intensity; }
    // Whether a daze may not interrupt the attack now.
    virtual bool IsBossImmuneToDaze() const { return false; }

protected:
    void ExecuteActual() override {
        Wait(PLAIN_ATTACK_DURATION, [this] { CompleteCommand(); });
    }

private:
    AttackIntensity m_Intensity;
};

}  // namespace kvo::zeph
