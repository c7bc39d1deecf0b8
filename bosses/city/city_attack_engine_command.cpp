#include "bosses/city/city_attack_engine_command.hpp"

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/projectile.hpp"
#include "bosses/city/city_engine_shot_controller.hpp"
#include "bosses/common/boss_face_animation.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/modules/animation_module.hpp"
#include "run/sessions/game_data_manager.hpp"

namespace kvo::zeph {

CityAttackEngineCommand::CityAttackEngineCommand(AttackIntensity intensity)
    : CityShotAttackCommand(intensity, std::make_shared<CityAttackEngineIntensityVO>(intensity)) {
    IntroStartAnimationTrigger = BossAnimationConstants::TRIGGER_CITY_ENGINE_START;
    AttackStartAnimationTrigger = BossAnimationConstants::TRIGGER_CITY_ENGINE_ENTER_ATTACK;
    EndStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
}

void CityAttackEngineCommand::HandleOnSpawnProjectile() {
    if (GameDataManager* registry = GameDataManager::Instance())
        if (CameraRig* camera = registry->CameraRig.get())
            camera->ShakeOnce(CameraRig::ShakeIntensity::STRONG, 1.0f);
    GenerateEngineAttack();
}

void CityAttackEngineCommand::GenerateEngineAttack() {
    Projectile* projectile = SpawnShot(PROJECTILE_ID, SPAWN_SLOT_ID);
    if (!projectile) return;
    UnsubscribeController();
    m_EngineShotController =
        ProjectileController::Start<CityEngineShotController>(projectile, Boss(), Character());
    m_EngineShotController->OnProjectileReturning.add(this,
                                                      &CityAttackEngineCommand::HandleOnProjectileReturning);
    m_EngineShotController->OnProjectileHandlingComplete.add(
        this, &CityAttackEngineCommand::InternalHandleOnShotComplete);
    OnShouldAddActor.raise(projectile);
}

void CityAttackEngineCommand::HandleOnProjectileReturning() {
    if (m_EngineShotController)
        m_EngineShotController->OnProjectileReturning.remove(
            this, &CityAttackEngineCommand::HandleOnProjectileReturning);
    OrientToMiddle();
}

void CityAttackEngineCommand::InternalHandleOnShotComplete(ProjectileController* controller) {
    controller->OnProjectileHandlingComplete.remove(this,
                                                    &CityAttackEngineCommand::InternalHandleOnShotComplete);
    EndAttack();
}

void CityAttackEngineCommand::EndAttack() {
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    if (BossFaceAnimation* face = boss->FaceAnimation()) face->ChangeFace(FACE_ANGRY);
    HandleAttackLoopComplete();
    if (AnimationModule* animation = boss->AnimationModule()) animation->SetTrigger(EndStartAnimationTrigger);
}

void CityAttackEngineCommand::HandleAttackComplete() {
    OnBossAttackLogicComplete();
}

void CityAttackEngineCommand::UnsubscribeController() {
    if (!m_EngineShotController) return;
    m_EngineShotController->OnProjectileReturning.remove(
        this, &CityAttackEngineCommand::HandleOnProjectileReturning);
    m_EngineShotController->OnProjectileHandlingComplete.remove(
        this, &CityAttackEngineCommand::InternalHandleOnShotComplete);
}

void CityAttackEngineCommand::DisposeSelf() {
    UnsubscribeController();
    m_EngineShotController = nullptr;
    CityShotAttackCommand::DisposeSelf();
}

}  // namespace kvo::zeph
