#include "bosses/city/city_attack_eye_beam_command.hpp"

#include <cmath>

#include "actors/boss.hpp"
#include "actors/character.hpp"
#include "actors/run_host.hpp"
#include "app/audio_group.hpp"
#include "bosses/city/city_eye_beam_controller.hpp"
#include "bosses/common/boss_weapon_spawn_slot.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "framework/util/random_util.hpp"
#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/transform.hpp"
#include "platform/math/rotation.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "run/constants/boss_animation_constants.hpp"
#include "run/modules/lane_module.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

namespace {

constexpr float ARTILLERY_RANGE_EXTRA = 6.0f;
constexpr float ARTILLERY_RANGE_SPEED = 5.0f;

}  // namespace

const std::vector<Lane>& CityAttackEyeBeamCommand::VALID_RANDOM_LANE_TARGETS() {
    static const std::vector<Lane> lanes = {Lane::LEFT, Lane::MIDDLE, Lane::RIGHT};
    return lanes;
}

const std::map<Lane, float>& CityAttackEyeBeamCommand::ORIENTATION_DEGREES_FOR_LANE() {
    static const std::map<Lane, float> table = {
        {Lane::LEFT, -15.0f}, {Lane::MIDDLE, 0.0f}, {Lane::RIGHT, 15.0f}};
    return table;
}

CityAttackEyeBeamCommand::CityAttackEyeBeamCommand(AttackIntensity intensity)
    : BossBaseAttackCommand(intensity),
      m_Intensity(std::make_shared<CityAttackEyeBeamIntensityVO>(intensity)) {
    if (GameDataManager* registry = GameDataManager::Instance()) m_Character = registry->Character;
    SetupEyeBeams();
    TelegraphLoopDuration = m_Intensity->TelegraphLoopDuration;
    AttackLoopDuration = m_Intensity->AttackLoopDuration;
    IntroStartAnimationTrigger = BossAnimationConstants::TRIGGER_CITY_EYEBEAM_START;
    AttackStartAnimationTrigger = BossAnimationConstants::TRIGGER_CITY_EYEBEAM_ENTER_ATTACK;
    EndStartAnimationTrigger = BossAnimationConstants::TRIGGER_ATTACK_FINISH;
}

float CityAttackEyeBeamCommand::GetZScaleForBeam(float distance) {
    return distance / CityEyeBeamController::BEAM_Z_LENGTH + 1.0f;
}

platform::Transform* CityAttackEyeBeamCommand::EyeBeam(int index) const {
    return index >= 0 && index < DUAL_BEAMS ? m_EyeBeams[size_t(index)].get() : nullptr;
}

// ---- Set-up ------------------------------------------------------------------------------------

void CityAttackEyeBeamCommand::SetupEyeBeams() {
    SetupEyeBeamsSound();
    IsolateEyeBeamObjects();
    ResetEyeBeams();
}

void CityAttackEyeBeamCommand::SetupEyeBeamsSound() {
    RunHost* host = RunHost::Current();
    if (!host) return;
    m_SFXEyeBeam = host->AcquireAudioAdapter(EYE_BEAM_SFX, AudioGroup::SFX);
    if (!m_SFXEyeBeam) return;
    m_SFXEyeBeam->AudioTransform().SetLocalVolume(0.0f);
    m_SFXEyeBeam->Play(-1, 0.0f);
    m_SFXEyeBeam->Pause();
}

void CityAttackEyeBeamCommand::IsolateEyeBeamObjects() {
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    size_t next = 0;
    for (BossWeaponSpawnSlot* slot : boss->object().getAllInChildren<BossWeaponSpawnSlot>(true)) {
        const std::string& name = slot->object().name();
        if (name != TAXI_CAB_LEFT_EYE_BEAM && name != TAXI_CAB_RIGHT_EYE_BEAM) continue;
        if (next >= m_EyeBeams.size() || slot->transform().childCount() == 0) continue;
        m_EyeBeams[next++] = slot->transform().child(0);
    }
}

void CityAttackEyeBeamCommand::ResetEyeBeams() {
    StopLookAt();
    for (const platform::Ref<platform::Transform>& beam : m_EyeBeams) {
        platform::Transform* transform = beam.get();
        if (!transform) continue;
        transform->setLocalScale(platform::Vec3(0.0f));
        transform->setEulerAngles(platform::Vec3(0.0f));
        transform->object().setActive(false);
    }
}

// ---- The attack --------------------------------------------------------------------------------

void CityAttackEyeBeamCommand::ExecuteActual() {
    kvo::zeph::Boss* boss = Boss();
    if (!boss) return;
    Move(boss->VirtualZDistanceProjectileRange() + ARTILLERY_RANGE_EXTRA, ARTILLERY_RANGE_SPEED,
         platform::tween::Ease::InOutQuad, [this] { BeginAttack(); });
}

void CityAttackEyeBeamCommand::BeginAttack() {
    const kvo::zeph::Character* character = m_Character.get();
    if (velmo::util::RandomUtil::RandomTrueOrFalse() && character && character->LaneModule()) {
        m_AttackTarget = character->LaneModule()->CurrentLane();
    } else {
        const std::vector<Lane>& lanes = VALID_RANDOM_LANE_TARGETS();
        m_AttackTarget = lanes[size_t(platform::random().range(0, int32_t(lanes.size())))];
    }
    Orient(ORIENTATION_DEGREES_FOR_LANE().at(m_AttackTarget), 1.0f, platform::tween::Ease::InOutQuad,
           [this] { BeginAttackIntro(); });
}

void CityAttackEyeBeamCommand::HandleOnBossTelegraphLoopStart() {
    SpawnTelegraphTarget(m_AttackTarget, m_Intensity->TelegraphTargetDuration(),
                         m_Intensity->RelativeTelegraphFlashThreshold());
}

void CityAttackEyeBeamCommand::HandleOnBossAttackLoopStart() {
    auto controller = std::make_shared<CityEyeBeamController>(m_AttackTarget, Boss());
    controller->ActivateAirCollider = false;
    controller->BeamAttackDuration = AttackLoopDuration;
    FireEyeBeams(std::move(controller));
}

void CityAttackEyeBeamCommand::FireEyeBeams(std::shared_ptr<CityEyeBeamController> controller) {
    if (m_EyeBeamData) m_EyeBeamData->Dispose();
    m_EyeBeamData = std::move(controller);
    for (const platform::Ref<platform::Transform>& beam : m_EyeBeams)
        if (platform::Transform* transform = beam.get()) transform->object().setActive(true);
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance(); timer && !m_IsLookingAt) {
        timer->OnDeltaTime.add(this, &CityAttackEyeBeamCommand::HandleEyeLookAt);
        m_IsLookingAt = true;
    }
    HandleOnBeamEmissionStart();
}

void CityAttackEyeBeamCommand::HandleOnBeamEmissionStart() {
    namespace tw = platform::tween;
    const kvo::zeph::Boss* boss = Boss();
    platform::Transform* first = m_EyeBeams[0].get();
    float zScale = 1.0f;
    if (boss && first) {
        const platform::Vec3 from(boss->transform().position().x, first->position().y, first->position().z);
        const platform::Vec3 delta = m_EyeBeamData->TargetPosition() - from;
        zScale = GetZScaleForBeam(std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z));
    }
    const float downAt = m_EyeBeamData->BeamAttackAnimationDuration() + BEAM_SCALE_SPEED;
    if (m_AttackAnimation.isActive()) DeltaTimeManager::DisposeSequence(m_AttackAnimation);
    tw::Sequence sequence = tw::sequence();
    for (const platform::Ref<platform::Transform>& beam : m_EyeBeams) {
        platform::Transform* transform = beam.get();
        if (!transform) continue;
        sequence.insert(0.0f,
                        tw::localScale(transform, platform::Vec3(BEAM_SCALE_UP.x, BEAM_SCALE_UP.y, zScale),
                                       BEAM_SCALE_SPEED)
                            .ease(tw::Ease::InQuad));
        sequence.insert(
            downAt, tw::localScale(transform, platform::Vec3(BEAM_SCALE_DOWN.x, BEAM_SCALE_DOWN.y, zScale),
                                   BEAM_SCALE_SPEED)
                        .ease(tw::Ease::InQuad));
    }
    sequence.insertCallback(0.0f, [this] { HandleToggleEyeBeamSFX(); });
    sequence.insertCallback(BEAM_SCALE_SPEED, [this] {
        if (m_EyeBeamData) m_EyeBeamData->EnableAttackCollisions();
    });
    sequence.insertCallback(downAt, [this] {
        if (m_EyeBeamData) m_EyeBeamData->DisableAttackCollisions();
    });
    sequence.insertCallback(downAt + BEAM_SCALE_SPEED, [this] { HandleToggleEyeBeamSFX(); });
    sequence.target(this).onComplete([this] { HandleOnBeamEmissionComplete(); });
    m_AttackAnimation = sequence;
    // On the run clock, so a paused run holds the beams and their volume window.
    DeltaTimeManager::RegisterSequence(m_AttackAnimation);
}

void CityAttackEyeBeamCommand::HandleToggleEyeBeamSFX() {
    if (!m_SFXEyeBeam) return;
    if (m_SFXEyeBeam->IsPlaying()) {
        m_SFXEyeBeam->AudioTransform().SetLocalVolume(0.0f);
        m_SFXEyeBeam->Pause();
    } else {
        m_SFXEyeBeam->AudioTransform().SetLocalVolume(1.0f);
        m_SFXEyeBeam->Resume();
    }
}

void CityAttackEyeBeamCommand::HandleEyeLookAt(float deltaTime) {
    if (!m_EyeBeamData) return;
    const platform::Vec3 target = m_EyeBeamData->TargetPosition();
    for (const platform::Ref<platform::Transform>& beam : m_EyeBeams) {
        platform::Transform* transform = beam.get();
        if (!transform) continue;
        const float roll = transform->eulerAngles().z;
        transform->lookAt(target);
        const platform::Vec3 aimed = transform->eulerAngles();
        transform->setEulerAngles(platform::Vec3(aimed.x, aimed.y, roll + deltaTime * BEAM_ROTATE_SPEED));
    }
}

void CityAttackEyeBeamCommand::HandleOnBeamEmissionComplete() {
    m_AttackAnimation = {};
    Orient(ORIENTATION_DEGREES_FOR_LANE().at(Lane::MIDDLE), 1.0f, platform::tween::Ease::InOutQuad,
           [this] { HandleOnBeamComplete(); });
}

void CityAttackEyeBeamCommand::HandleOnBeamComplete() {
    OnBossAttackLogicComplete();
}

// ---- Disposal ----------------------------------------------------------------------------------

void CityAttackEyeBeamCommand::StopLookAt() {
    if (!m_IsLookingAt) return;
    m_IsLookingAt = false;
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
        timer->OnDeltaTime.remove(this, &CityAttackEyeBeamCommand::HandleEyeLookAt);
}

void CityAttackEyeBeamCommand::DisposeSelf() {
    ResetEyeBeams();
    m_Character = nullptr;
    if (m_AttackAnimation.isActive()) DeltaTimeManager::DisposeSequence(m_AttackAnimation);
    m_AttackAnimation = {};
    if (m_EyeBeamData) m_EyeBeamData->Dispose();
    m_EyeBeamData = nullptr;
    if (m_SFXEyeBeam)
        if (RunHost* host = RunHost::Current()) host->ReleaseAudioAdapter(m_SFXEyeBeam);
    m_SFXEyeBeam = nullptr;
    BossBaseAttackCommand::DisposeSelf();
}

}  // namespace kvo::zeph
