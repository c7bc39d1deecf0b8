/*
 * Runs the barrel throw as a chain of steps: move back, intro, a held barrel on the spawn event,
 * and a second, separate barrel on the throw event. The held barrel is for show and follows the
 * hand slot; the thrown one carries the intensity's modifier and gets a controller. Both come from
 * NewBarrel and share the projectile id and lane fixed at construction. Cleaning up the held
 * barrel is common to spawning, throwing and disposal.
 */
#include "bosses/common/boss_attack_thrown_obstacle_command.hpp"

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "actors/projectile.hpp"
#include "actors/projectile_controller.hpp"
#include "bosses/common/boss_attack_thrown_obstacle_intensity_vo.hpp"
#include "bosses/common/boss_barrel_table.hpp"
#include "bosses/common/boss_command_actions.hpp"
#include "bosses/projectile_modifier_vo.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/tween.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/constants/boss_constants.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/modules/lane_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/projectile_session.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

namespace {

// Gives an empty string when the boss, its session or its definition is missing, so the caller
// needs no null checks.
std::string BossIDOf(const Boss* boss) {
    const BossSession* session = boss ? boss->BossSession() : nullptr;
    return session && session->Definition() ? session->Definition()->ID : std::string();
}

// Scaling goes to the visual child when there is one, and to the actor's own transform otherwise.
// Hold and throw both go through here so that they scale the same transform.
platform::Transform* ScaledTransformOf(Projectile& projectile) {
    return projectile.Visual ? projectile.Visual.get() : &projectile.transform();
}

}  // namespace

BossAttackThrownObstacleCommand::BossAttackThrownObstacleCommand(AttackIntensity intensity)
    : BossBaseAttackCommand(intensity) {
    // Refused before anything is chosen or taken.
    m_ProjectileID = BossBarrelTable::ProjectileIDFor(BossIDOf(Boss()));
    if (kvo::zeph::Boss* boss = Boss())
        m_HeldThrowableSpawn = boss->GetWeaponSpawnTransformByID(BossConstants::SPAWN_ID_THROWABLE);
    // Building the record also draws the lane, so the lane reflects the state of the run at
    // construction and not at the throw.
    m_IntensityVO = std::make_shared<BossAttackThrownObstacleIntensityVO>(intensity);
    IntroStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_THROW_START;
    AttackStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
    // Copied to the command's own duration, since the record's value is a separate field.
    TelegraphLoopDuration = m_IntensityVO->TelegraphLoopDuration;
}

BossAttackThrownObstacleCommand::~BossAttackThrownObstacleCommand() = default;

Projectile* BossAttackThrownObstacleCommand::HeldThrowable() const {
    return m_HeldThrowable.get();
}

void BossAttackThrownObstacleCommand::ExecuteActual() {
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    Move(boss->VirtualZDistanceProjectileRange() + FALL_BACK_BEYOND_RANGE, FALL_BACK_SPEED, Ease::InOutQuad,
         [this] { BeginAttackIntro(); });
}

// Returns null if the run, pools or character are missing, or if the pool gives nothing. The
// caller adds the barrel to the run by raising OnShouldAddActor.
Projectile* BossAttackThrownObstacleCommand::NewBarrel(bool thrown) {
    GameDataManager* registry = GameDataManager::Instance();
    const GameSession* game = registry ? registry->GameSession.get() : nullptr;
    kvo::zeph::GameAssetManager* pools = kvo::zeph::GameAssetManager::Instance();
    const kvo::zeph::Character* character = registry ? registry->Character.get() : nullptr;
    if (!game || !game->Definition || !pools || !character) return nullptr;
    const GameDefinition& content = *game->Definition;
    const InitialSetupDefinition& setup = *content.InitialSetup;
    // Looked up before the pool hands a projectile out.
    std::shared_ptr<ProjectileDefinition> definition = content.GetProjectileDefinitionByID(m_ProjectileID);
    const float range = setup.SpawnRanges.at(m_ProjectileID);
    const float laneOffset = setup.LaneOffsets.at(m_IntensityVO->Lane);
    // Only the thrown barrel takes the intensity's modifier; the held one never travels by itself.
    auto session = thrown
                       ? std::make_shared<ProjectileSession>(definition, m_IntensityVO->ProjectileModifierVO)
                       : std::make_shared<ProjectileSession>(definition);
    Projectile* projectile = pools->GetProjectile(std::move(session));
    if (!projectile) return nullptr;
    // With the character at Z 50 and a range of 20, the barrel is placed at Z 30. The thrown
    // height is provisional, because GenerateProjectileController sets the final one.
    projectile->SetVirtualPosition(laneOffset, thrown ? INITIAL_PROJECTILE_HEIGHT : 0.0f,
                                   character->VirtualPositionZ() - range);
    if (LaneModule* lane = projectile->LaneModule()) lane->SetCurrentLane(m_IntensityVO->Lane);
    return projectile;
}

void BossAttackThrownObstacleCommand::HandleOnSpawnProjectile() {
    // A repeated spawn event must not leave an earlier barrel in the hand.
    CleanUpHeldThrowable();
    Projectile* projectile = NewBarrel(false);
    if (!projectile) return;
    // Two references are kept on purpose: this one decides whether the barrel may still be culled
    // by this command, the next one lets the handlers be removed even when the first no longer
    // yields the barrel.
    m_HeldThrowable = projectile;
    m_SubscribedThrowable = projectile;
    projectile->OnSelfUpdating.add(this, &BossAttackThrownObstacleCommand::HandleOnHeldThrowableUpdating);
    projectile->OnShouldBeCulled.add(this, &BossAttackThrownObstacleCommand::HandleOnHeldThrowableCulled);
    OnShouldAddActor.raise(projectile);
    // An earlier grow animation is ended before the scale is reset, so two sequences never drive
    // the hold at once.
    DisposeScaleSequence();
    platform::Transform* scaled = ScaledTransformOf(*projectile);
    // Starts at zero so that the barrel grows to its hold scale over half a second.
    scaled->setLocalScale(platform::Vec3(0.0f));
    m_ScaleSequence = platform::tween::sequence();
    m_ScaleSequence.target(this);
    m_ScaleSequence.append(platform::tween::localScale(scaled, platform::Vec3(VISUAL_SCALE_HOLD_ADJUSTEMENT),
                                                       HOLD_SCALE_DURATION)
                               .ease(Ease::OutQuad));
    // Registered with the delta time manager, which is also why DisposeScaleSequence ends it
    // through that manager.
    DeltaTimeManager::RegisterSequence(m_ScaleSequence);
}

// Runs on each update of the held barrel and replaces the lane placement from NewBarrel with the
// slot's position and rotation. If either the barrel or the slot is gone, nothing is moved.
void BossAttackThrownObstacleCommand::HandleOnHeldThrowableUpdating(float) {
    Projectile* projectile = m_HeldThrowable.get();
    const platform::Transform* slot = m_HeldThrowableSpawn.get();
    if (!projectile || !slot) return;
    // The barrel sits in the boss's hand.
    for (platform::Transform* carried : {projectile->Position.get(), projectile->Orientation.get()}) {
        if (!carried) continue;
        carried->setPosition(slot->position());
        carried->setRotation(slot->rotation());
    }
}

// CleanUpHeldThrowable removes this handler before it culls, so this answers only a cull that
// comes from elsewhere.
void BossAttackThrownObstacleCommand::HandleOnHeldThrowableCulled(AbstractActor*) {
    DisposeScaleSequence();
}

void BossAttackThrownObstacleCommand::HandleOnThrowProjectile() {
    // The held barrel goes before the new one is taken, so the hand is empty when the throw
    // appears.
    CleanUpHeldThrowable();
    if (CameraRig* rig = BossCommandActions::RunCameraRig())
        rig->ShakeOnce(CameraRig::ShakeIntensity::WEAK, 1.0f);
    if (Projectile* projectile = NewBarrel(true)) {
        ScaledTransformOf(*projectile)->setLocalScale(platform::Vec3(VISUAL_SCALE_THROW_ADJUSTMENT));
        // The controller sets the height and starts the motion before the barrel is announced to
        // the run.
        m_IntensityVO->GenerateProjectileController(projectile, Boss());
        OnShouldAddActor.raise(projectile);
    }
    // Reported even when no barrel could be made, so the attack still moves on.
    OnBossAttackLogicComplete();
}

void BossAttackThrownObstacleCommand::CleanUpHeldThrowable() {
    // Handlers come off before the cull below, so that culling does not call back into this
    // command.
    if (Projectile* subscribed = m_SubscribedThrowable.get()) {
        subscribed->OnSelfUpdating.remove(this,
                                          &BossAttackThrownObstacleCommand::HandleOnHeldThrowableUpdating);
        subscribed->OnShouldBeCulled.remove(this,
                                            &BossAttackThrownObstacleCommand::HandleOnHeldThrowableCulled);
    }
    m_SubscribedThrowable = nullptr;
    // Only the barrel this command still holds: a pooled actor now thrown by another is left alone.
    if (Projectile* held = m_HeldThrowable.get()) held->Cull();
    m_HeldThrowable.reset();
}

void BossAttackThrownObstacleCommand::DisposeScaleSequence() {
    // The member is cleared before the sequence is disposed, so a nested call finds nothing active
    // and does nothing.
    platform::tween::Sequence running = m_ScaleSequence;
    m_ScaleSequence = {};
    if (running.isActive()) DeltaTimeManager::DisposeSequence(running);
}

void BossAttackThrownObstacleCommand::DisposeSelf() {
    // The barrel and the animation are released before the base class tears down its own part.
    CleanUpHeldThrowable();
    DisposeScaleSequence();
    BossBaseAttackCommand::DisposeSelf();
}

}  // namespace kvo::zeph
