#pragma once
// The barrel throw every boss has: the boss falls back to artillery range, a barrel grows in its
// hand, and on the throw event the barrel goes down the lane its intensity record chose, rolling
// on a ground lane or bouncing on an air lane. The attack's logic is done at the throw.
#include <memory>
#include <string>

#include "actors/pooled_actor_ref.hpp"
#include "bosses/common/boss_base_attack_command.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class AbstractActor;
class BossAttackThrownObstacleIntensityVO;
class Projectile;

class BossAttackThrownObstacleCommand : public BossBaseAttackCommand {
public:
    static constexpr const char* ATTACK_ID = "boss_attack_thrown_obstacle";
    static constexpr float INITIAL_PROJECTILE_HEIGHT = 0.5f;
    static constexpr float VISUAL_SCALE_HOLD_ADJUSTEMENT = 1.0f;
    static constexpr float VISUAL_SCALE_THROW_ADJUSTMENT = 0.8f;
    static constexpr float HOLD_SCALE_DURATION = 0.5f;
    static constexpr float FALL_BACK_BEYOND_RANGE = 6.0f;
    static constexpr float FALL_BACK_SPEED = 5.0f;

    // A boss id outside the barrel table throws std::invalid_argument naming it; a boss without
    // the throwable's spawn slot throws std::out_of_range naming the slot.
    explicit BossAttackThrownObstacleCommand(AttackIntensity intensity);
    ~BossAttackThrownObstacleCommand() override;

    const BossAttackThrownObstacleIntensityVO& IntensityVO() const { return *m_IntensityVO; }
    const std::string& ProjectileID() const { return m_ProjectileID; }
    Projectile* HeldThrowable() const;

protected:
    void ExecuteActual() override;
    void HandleOnSpawnProjectile() override;
    void HandleOnThrowProjectile() override;
    void DisposeSelf() override;

private:
    void CleanUpHeldThrowable();
    void HandleOnHeldThrowableUpdating(float deltaTime);
    void HandleOnHeldThrowableCulled(AbstractActor* actor);
    void DisposeScaleSequence();
    // A new barrel at the lane's offset, at the barrel's spawn range behind the character.
    Projectile* NewBarrel(bool thrown);

    std::string m_ProjectileID;
    platform::tween::Sequence m_ScaleSequence;
    PooledActorRef<Projectile> m_HeldThrowable;
    platform::Ref<Projectile> m_SubscribedThrowable;
    platform::Ref<platform::Transform> m_HeldThrowableSpawn;
    std::shared_ptr<BossAttackThrownObstacleIntensityVO> m_IntensityVO;
};

}  // namespace kvo::zeph
