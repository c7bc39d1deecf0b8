#pragma once
// The Junkyard boss's utensil throw: it takes a spoon, fork or knife in its hand, aims at the
// character's lane until the lock time and hurls it in a high arc onto that lane; the utensil's
// life after the throw belongs to its controller.
#include <array>
#include <memory>

#include "bosses/junkyard/junkyard_attack_utensil_throw_intensity_vo.hpp"
#include "bosses/junkyard/junkyard_utensil_attack_command.hpp"

namespace kvo::zeph {

class JunkyardUtensilThrowController;

class JunkyardAttackThrowUtensilCommand : public JunkyardUtensilAttackCommand {
public:
    static constexpr std::array<const char*, 3> PROJECTILE_IDS = {"projectile_spoon", "projectile_fork",
                                                                  "projectile_knife"};
    static constexpr float SPAWN_HEIGHT = 1.0f;

    explicit JunkyardAttackThrowUtensilCommand(AttackIntensity intensity);

    const std::shared_ptr<JunkyardUtensilThrowController>& ThrowController() const {
        return m_ThrowController;
    }

protected:
    void HandleOnSpawnProjectile() override;
    void HandleOnThrowProjectile() override;
    void DisposeSelf() override;

private:
    std::shared_ptr<JunkyardUtensilThrowController> m_ThrowController;
};

}  // namespace kvo::zeph
