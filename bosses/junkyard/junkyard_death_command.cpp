#include "bosses/junkyard/junkyard_death_command.hpp"

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "bosses/common/boss_command_actions.hpp"
#include "effects/star_particles.hpp"
#include "platform/core/object.hpp"
#include "platform/render/particle_system.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/modules/animation_module.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

namespace {

platform::render::ParticleSystem* Stars(Boss* boss) {
    StarParticles* stars = boss ? boss->StarParticles() : nullptr;
    return stars ? stars->object().get<platform::render::ParticleSystem>() : nullptr;
}

void SetAnimationSpeed(Boss* boss, float speed) {
    if (AnimationModule* animation = boss ? boss->AnimationModule() : nullptr)
        animation->SetAnimationSpeed(speed);
}

}  // namespace

void JunkyardDeathCommand::ExecuteActual() {
    namespace tw = platform::tween;
    BossBaseDeathCommand::ExecuteActual();
    if (kvo::zeph::GameDataManager* registry = GameDataManager()) {
        m_CameraRig = registry->CameraRig;
        m_Character = registry->Character;
    }
    if (kvo::zeph::Character* character = m_Character.get()) character->Victory();
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    boss->PreDeathByCharacter();
    if (platform::render::ParticleSystem* stars = Stars(boss)) stars->play();
    BossCommandActions::SetFace(boss, BossAnimationConstants::TRIGGER_FACE_HURT_FACE);
    Move(DEATH_DISTANCE, DEATH_SPEED, tw::Ease::InOutQuad, [this] {
        kvo::zeph::Boss* dying = Boss();
        if (!dying) return;
        dying->DeathByCharacter();
        BossCommandActions::SetTrigger(dying, BossAnimationConstants::TRIGGER_LOSE);
        SetAnimationSpeed(dying, LOSE_ANIMATION_SPEED);
    });
    DisposeXTween();
    platform::Ref<kvo::zeph::Boss> ref = boss;
    m_XTween = tw::to([ref] { return ref ? ref->VirtualPositionX() : 0.0f; },
                      [ref](float x) {
                          if (kvo::zeph::Boss* b = ref.get()) b->SetVirtualPositionX(x);
                      },
                      0.0f, CENTRE_DURATION)
                   .target(this);
    m_XTween.onComplete([this] { m_XTween = {}; });
    DeltaTimeManager::RegisterTweener(m_XTween);
}

void JunkyardDeathCommand::HandleOnDeathStart() {
    if (CameraRig* camera = m_CameraRig.get())
        camera->TransitionToMode(CameraMode::BOSS_DEATH, Boss(), false);
}

void JunkyardDeathCommand::HandleOnDeathEyes() {
    if (platform::render::ParticleSystem* stars = Stars(Boss())) stars->stop();
}

void JunkyardDeathCommand::HandleOnDeathSlowDown() {
    namespace tw = platform::tween;
    if (CameraRig* camera = m_CameraRig.get())
        camera->ShakeForDuration(CameraRig::ShakeIntensity::MODERATE, SHAKE_DURATION, 1.0f);
    DisposeSpeedSequence();
    platform::Ref<kvo::zeph::Boss> boss = Boss();
    platform::Ref<kvo::zeph::Character> character = m_Character;
    tw::Sequence sequence = tw::sequence();
    sequence.insert(0.0f, tw::to(
                              [boss] {
                                  const kvo::zeph::BossSession* s = boss ? boss->BossSession() : nullptr;
                                  return s ? s->Speed : 0.0f;
                              },
                              [boss](float speed) {
                                  if (kvo::zeph::BossSession* s = boss ? boss->BossSession() : nullptr)
                                      s->Speed = speed;
                              },
                              0.0f, BOSS_STOP_DURATION));
    sequence.insertCallback(CHARACTER_STOP_TIME, [character] {
        if (CharacterSession* session = character ? character->CharacterSession() : nullptr)
            session->Speed = 0.0f;
    });
    sequence.target(this).onComplete([this] { m_SpeedSequence = {}; });
    m_SpeedSequence = sequence;
    DeltaTimeManager::RegisterSequence(m_SpeedSequence);
}

void JunkyardDeathCommand::HandleOnDeathComplete() {
    kvo::zeph::Boss* boss = Boss();
    SetAnimationSpeed(boss, AnimationModule::ANIMATION_SPEED_DEFAULT);
    if (boss) boss->Death();
    Wait(COMPLETE_DELAY, [this] { CompleteCommand(); });
}

void JunkyardDeathCommand::DisposeXTween() {
    if (m_XTween.isActive()) DeltaTimeManager::DisposeTweener(m_XTween);
    m_XTween = {};
}

void JunkyardDeathCommand::DisposeSpeedSequence() {
    if (m_SpeedSequence.isActive()) DeltaTimeManager::DisposeSequence(m_SpeedSequence);
    m_SpeedSequence = {};
}

void JunkyardDeathCommand::DisposeSelf() {
    SetAnimationSpeed(Boss(), AnimationModule::ANIMATION_SPEED_DEFAULT);
    DisposeXTween();
    DisposeSpeedSequence();
    m_CameraRig = nullptr;
    m_Character = nullptr;
    BossBaseDeathCommand::DisposeSelf();
}

}  // namespace kvo::zeph
