#include "bosses/city/city_death_command.hpp"

#include "actors/boss.hpp"
#include "actors/camera_rig.hpp"
#include "actors/character.hpp"
#include "bosses/common/boss_command_actions.hpp"
#include "bosses/common/boss_event_actions.hpp"
#include "effects/star_particles.hpp"
#include "platform/core/object.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/tween/tween.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/modules/animation_module.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

namespace {

using Ease = platform::tween::Ease;

platform::render::ParticleSystem* Stars(Boss* boss) {
    StarParticles* stars = boss ? boss->StarParticles() : nullptr;
    return stars ? stars->object().get<platform::render::ParticleSystem>() : nullptr;
}

void SetAnimationSpeed(Boss* boss, float speed) {
    if (AnimationModule* animation = boss ? boss->AnimationModule() : nullptr)
        animation->SetAnimationSpeed(speed);
}

}  // namespace

void CityDeathCommand::ExecuteActual() {
    BossBaseDeathCommand::ExecuteActual();
    kvo::zeph::Boss* boss = Boss();
    if (kvo::zeph::GameDataManager* registry = GameDataManager()) {
        m_CameraRig = registry->CameraRig;
        m_Character = registry->Character;
    }
    if (kvo::zeph::Character* character = m_Character.get()) character->Victory();
    if (!boss) return;
    boss->PreDeathByCharacter();
    if (platform::render::ParticleSystem* stars = Stars(boss)) stars->play();
    BossCommandActions::SetTrigger(boss, BossAnimationConstants::TRIGGER_ANGRY_LARGE);
    if (BossEventActions* relay = boss->AnimationEvents()) {
        relay->OnBossGetAngryComplete.add(this, &CityDeathCommand::HandleOnGetAngryComplete);
        m_IsListeningToAnger = true;
    }
    Move(DEATH_DISTANCE, DEATH_SPEED, Ease::InOutQuad);
    if (CameraRig* camera = m_CameraRig.get()) camera->TransitionToMode(CameraMode::BOSS_DEATH, boss, false);
}

void CityDeathCommand::HandleOnGetAngryComplete() {
    UnsubscribeGetAngry();
    kvo::zeph::Boss* boss = Boss();
    BossCommandActions::SetFace(boss, BossAnimationConstants::TRIGGER_FACE_HURT_FACE);
    BossCommandActions::PlayOneShot(DEATH_SFX, AudioGroup::SFX);
    Orient(SHAKE_TURN_DEGREES, SHAKE_TURN_SPEED_MULTIPLIER, Ease::OutQuint, [this] {
        if (kvo::zeph::Boss* dying = Boss()) dying->DeathByCharacter();
        Orient(-SHAKE_TURN_DEGREES, SHAKE_TURN_SPEED_MULTIPLIER, Ease::InOutQuint, [this] {
            Orient(SHAKE_TURN_DEGREES, SHAKE_TURN_SPEED_MULTIPLIER, Ease::InOutQuint, [this] {
                Orient(0.0f, SHAKE_TURN_SPEED_MULTIPLIER, Ease::InQuint);
                kvo::zeph::Boss* losing = Boss();
                SetAnimationSpeed(losing, LOSE_ANIMATION_SPEED);
                BossCommandActions::SetTrigger(losing, BossAnimationConstants::TRIGGER_LOSE);
            });
        });
    });
}

void CityDeathCommand::HandleOnDeathEyes() {
    if (platform::render::ParticleSystem* stars = Stars(Boss())) stars->stop();
}

void CityDeathCommand::HandleOnDeathSlowDown() {
    if (CameraRig* camera = m_CameraRig.get()) camera->ShakeOnce(CameraRig::ShakeIntensity::MODERATE, 1.0f);
    DisposeSpeedSequence();
    kvo::zeph::Boss* boss = Boss();
    kvo::zeph::BossSession* bossSession = boss ? boss->BossSession() : nullptr;
    if (!bossSession) return;
    namespace tw = platform::tween;
    platform::Ref<kvo::zeph::Boss> bossRef = boss;
    platform::Ref<kvo::zeph::Character> character = m_Character;
    tw::Sequence sequence = tw::sequence();
    sequence.insert(0.0f, tw::to(
                              [bossRef] {
                                  const kvo::zeph::BossSession* s =
                                      bossRef ? bossRef->BossSession() : nullptr;
                                  return s ? s->Speed : 0.0f;
                              },
                              [bossRef](float speed) {
                                  if (kvo::zeph::BossSession* s = bossRef ? bossRef->BossSession() : nullptr)
                                      s->Speed = speed;
                              },
                              0.0f, BOSS_STOP_DURATION));
    sequence.insertCallback(CHARACTER_STOP_TIME, [character] {
        if (CharacterSession* session = character ? character->CharacterSession() : nullptr)
            session->Speed = 0.0f;
    });
    // Eased as a whole: the boss's stop takes the curve's first stretch.
    sequence.ease(tw::Ease::InOutQuad).target(this).onComplete([this] { m_SpeedSequence = {}; });
    m_SpeedSequence = sequence;
    DeltaTimeManager::RegisterSequence(m_SpeedSequence);
}

void CityDeathCommand::HandleOnDeathComplete() {
    kvo::zeph::Boss* boss = Boss();
    SetAnimationSpeed(boss, AnimationModule::ANIMATION_SPEED_DEFAULT);
    if (boss) boss->Death();
    Wait(COMPLETE_DELAY, [this] { CompleteCommand(); });
}

void CityDeathCommand::UnsubscribeGetAngry() {
    if (!m_IsListeningToAnger) return;
    m_IsListeningToAnger = false;
    if (BossEventActions* relay = Boss() ? Boss()->AnimationEvents() : nullptr)
        relay->OnBossGetAngryComplete.remove(this, &CityDeathCommand::HandleOnGetAngryComplete);
}

void CityDeathCommand::DisposeSpeedSequence() {
    if (m_SpeedSequence.isActive()) DeltaTimeManager::DisposeSequence(m_SpeedSequence);
    m_SpeedSequence = {};
}

void CityDeathCommand::DisposeSelf() {
    SetAnimationSpeed(Boss(), AnimationModule::ANIMATION_SPEED_DEFAULT);
    DisposeSpeedSequence();
    UnsubscribeGetAngry();
    m_CameraRig = nullptr;
    m_Character = nullptr;
    BossBaseDeathCommand::DisposeSelf();
}

}  // namespace kvo::zeph
