#pragma once
// The Junkyard boss's utensil smash: it pulls a large spoon, fork or knife out, aims at the
// character's lane until the lock time and smashes the ground; a shock wave with a growing
// ground-hit effect runs down the aimed lane.
#include <array>
#include <memory>

#include "bosses/junkyard/junkyard_attack_utensil_smash_intensity_vo.hpp"
#include "bosses/junkyard/junkyard_utensil_attack_command.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/tween.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class AbstractActor;
class JunkyardUtensilSmashWaveController;

class JunkyardAttackSmashUtensilCommand : public JunkyardUtensilAttackCommand {
public:
    static constexpr std::array<const char*, 3> HELD_PROJECTILE_IDS = {
        "projectile_held_spoon", "projectile_held_fork", "projectile_held_knife"};
    static constexpr const char* WAVE_PROJECTILE_ID = "projectile_smash_wave";
    static constexpr const char* SPAWN_SLOT_ID = "spawn_utensil_smash";
    static constexpr float HELD_SCALE_UP_DURATION = 0.5f;
    static constexpr float HELD_SCALE_DOWN_DURATION = 0.1f;
    static constexpr float TURN_BACK_SPEED_MULTIPLIER = 3.0f;

    explicit JunkyardAttackSmashUtensilCommand(AttackIntensity intensity);

    Projectile* HeldUtensil() const { return m_HeldUtensil.get(); }
    JunkyardUtensilSmashWaveController* WaveController() const { return m_WaveController.get(); }

protected:
    void HandleTelegraphLoopComplete() override;
    void HandleOnSpawnProjectile() override;
    void HandleOnBossAttackLoopStart() override;
    void HandleAttackComplete() override;
    void DisposeSelf() override;

private:
    void HandleHeldUtensilUpdating(float deltaTime);
    void HandleHeldUtensilCulled(AbstractActor* actor);
    void HandleWaveShouldAddActor(AbstractActor* actor);
    void ScaleHeldUtensil(float scale, float duration, platform::tween::Ease ease);
    void DisposeScaleTween();
    void ReleaseHeldUtensil();
    void UnsubscribeWave();

    platform::Ref<platform::Transform> m_SpawnTransform;
    platform::Ref<Projectile> m_HeldUtensil;
    platform::tween::Tween m_HeldScaleTween;
    std::shared_ptr<JunkyardUtensilSmashWaveController> m_WaveController;
};

}  // namespace kvo::zeph
