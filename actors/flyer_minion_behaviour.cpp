/*
 * Runs the flyer's attack cycle as a state machine on an accumulated clock. Init sets the hover
 * and the first idle; Update adds time and, past the current threshold, TransitionState makes one
 * step, which spawns the marker or a shot and picks the next threshold. Daze and death arrive from
 * outside the clock and stop it: a daze ends in a fresh idle, while neither the clock nor the end
 * of a daze leads out of DEAD. The bob, roll and flinch are tween sequences registered with
 * DeltaTimeManager and must be disposed with the behaviour.
 */
#include "actors/flyer_minion_behaviour.hpp"

#include <limits>
#include <memory>

#include "actors/character.hpp"
#include "actors/flyer_projectile_controller.hpp"
#include "actors/minion.hpp"
#include "actors/projectile.hpp"
#include "platform/core/random.hpp"
#include "platform/math/math_util.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/modules/gravity_module.hpp"
#include "run/modules/lane_module.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/detail/run_tuning.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/projectile_session.hpp"
#include "run/timing/delta_time_manager.hpp"

namespace kvo::zeph {

namespace tw = platform::tween;

FlyerMinionBehaviour::FlyerMinionBehaviour(kvo::zeph::Minion* minion)
    : BaseMinionBehaviour(minion), m_TelegraphEffects(minion) {
    OnMinionDeath.add(this, &FlyerMinionBehaviour::OnHandleDeathDetected);
}

FlyerMinionBehaviour::~FlyerMinionBehaviour() = default;

void FlyerMinionBehaviour::Init() {
    kvo::zeph::Minion* minion = Minion();
    // Gravity would pull the flyer off its hover height, so it stays off until DisposeSelf turns
    // it back on.
    if (GravityModule* gravity = minion->GravityModule()) gravity->SetIsEnabled(false);
    BaseMinionBehaviour::Init();
    SetInitialState();
    // From a local Y of 0 the bob rises by 0.3, so starting 0.15 below the jump height centres the
    // hover on it.
    minion->SetVirtualPositionY(detail::RequireRunInitialSetup("FlyerMinionBehaviour").CharacterJumpHeight -
                                VERTICAL_BOBBING_INITIAL_VERTICAL_OFFSET);
    StartBob();
}

void FlyerMinionBehaviour::StartBob() {
    DisposeSequence(m_BobIdleSequence);
    platform::Transform* position = Minion()->Position.get();
    if (!position) return;
    tw::Sequence sequence = tw::sequence();
    sequence.target(this);
    sequence.append(
        tw::localMoveY(position, VERTICAL_BOBBING_MOTION_RANGE, VERTICAL_BOBBING_HALF_CYCLE_TIMING)
            .ease(tw::Ease::InOutSine));
    // Yoyo plays the 0.3 s rise backwards on the next loop, so one full bob takes 0.6 s; the huge
    // loop count keeps it going until it is disposed.
    sequence.loops(std::numeric_limits<int32_t>::max(), tw::LoopType::Yoyo);
    m_BobIdleSequence = sequence;
    DeltaTimeManager::RegisterSequence(sequence);
}

void FlyerMinionBehaviour::SetInitialState() {
    m_CurrentState = FlyerState::IDLING;
    GenerateTelegraphThreshold();
    m_ProjectilesGenerated = 0;
    m_ElapsedTime = 0.0f;
}

void FlyerMinionBehaviour::GenerateTelegraphThreshold() {
    m_ActiveTimeThreshold = platform::random().range(GENERATE_TELEGRAPH_THRESHOLD_LOWER_BOUND,
                                                     GENERATE_TELEGRAPH_THRESHOLD_UPPER_BOUND);
}

void FlyerMinionBehaviour::GenerateProjectileThreshold() {
    // The draw spans 0.05 to 0.1 s, from 0.075 plus or minus 0.025, which is exactly the clamp's
    // range; the clamp matters only if the base or the spread is changed.
    const float interval = platform::random().range(
        GENERATE_PROJECTILE_BASE_DELAY_INTERVAL - GENERATE_PROJECTILE_DELAY_TIMING_OFFSET_RANGE,
        GENERATE_PROJECTILE_BASE_DELAY_INTERVAL + GENERATE_PROJECTILE_DELAY_TIMING_OFFSET_RANGE);
    m_ActiveTimeThreshold =
        platform::clamp(interval, GENERATE_PROJECTILE_MIN_INTERVAL, GENERATE_PROJECTILE_MAX_INTERVAL);
}

void FlyerMinionBehaviour::Update(float deltaTime) {
    if (m_CurrentState != FlyerState::DEAD) {
        if (m_CurrentState != FlyerState::DAZED) {
            m_ElapsedTime += deltaTime;
            if (m_ElapsedTime >= m_ActiveTimeThreshold) {
                // Subtracting, not zeroing, keeps the overshoot: 2.03 s against a threshold of 2.0
                // leaves 0.03 s towards the next one. A single step is taken per update, so a long
                // frame catches up over the following updates.
                m_ElapsedTime -= m_ActiveTimeThreshold;
                TransitionState();
            }
        } else if (const Character* character = RunCharacter();
                   character && character->Session() && Speed() != character->Session()->Speed) {
            // Re-pinned only: the speed to return to is the one the daze began with.
            SetSpeed(character->Session()->Speed);
        }
        BaseMinionBehaviour::Update(deltaTime);
    }
    m_TelegraphEffects.UpdateTelegraphTargets();
}

// One step of the cycle. The first shot leaves on the step out of TELEGRAPHING, so when the spawns
// succeed ATTACKING fires two more, and its third step, with the count at 3, ends the volley.
// Every live branch sets the threshold for the wait that follows, as Update compares the clock
// with whatever is stored.
void FlyerMinionBehaviour::TransitionState() {
    switch (m_CurrentState) {
        case FlyerState::IDLING:
            m_CurrentState = FlyerState::TELEGRAPHING;
            SpawnTelegraph();
            SetTrigger("Attack_Shooting_Intro");
            SetFaceBool(CHARGE_FACE, true);
            m_ActiveTimeThreshold = GENERATE_PROJECTILE_THRESHOLD;
            break;
        case FlyerState::TELEGRAPHING:
            m_CurrentState = FlyerState::ATTACKING;
            SpawnProjectile();
            SetTrigger("Attack_Shooting_Attack");
            ChangeFace("Attack_Face");
            SetFaceBool(CHARGE_FACE, false);
            GenerateProjectileThreshold();
            break;
        case FlyerState::ATTACKING:
            if (m_ProjectilesGenerated < PROJECTILES_PER_ATTACK) {
                SpawnProjectile();
                GenerateProjectileThreshold();
                break;
            }
            m_CurrentState = FlyerState::IDLING;
            m_ProjectilesGenerated = 0;
            SetTrigger("End_Loop");
            ChangeFace(kvo::zeph::Minion::NORMAL_FACE);
            GenerateTelegraphThreshold();
            break;
        case FlyerState::DEAD:
        case FlyerState::DAZED:
            break;
    }
}

float FlyerMinionBehaviour::LaneOffsetOfFlyer() const {
    const kvo::zeph::Minion* minion = Minion();
    const Lane lane = minion->LaneModule() ? minion->LaneModule()->CurrentLane() : Lane::MIDDLE;
    const float* offset = detail::RequireRunInitialSetup("FlyerMinionBehaviour").LaneOffsets.find(lane);
    return offset ? *offset : 0.0f;
}

void FlyerMinionBehaviour::SpawnTelegraph() {
    PlaySFX(WIND_UP_SFX);
    // The marker is asked to last 2.5 s against the 2 s telegraph, so it reaches about half a
    // second into the volley.
    m_TelegraphEffects.SpawnTelegraphTarget(TELEGRAPH_TARGET_DURATION, RELATIVE_TELEGRAPH_BLINKING_THRESHOLD);
}

void FlyerMinionBehaviour::SpawnProjectile() {
    PlaySFX(ATTACK_SFX);
    kvo::zeph::Minion* minion = Minion();
    const GameDataManager* registry = minion->GameDataManager();
    GameAssetManager* pools = minion->GameAssetManager();
    Character* character = RunCharacter();
    if (!registry || !registry->GameSession || !registry->GameSession->Definition || !pools || !character)
        return;
    Projectile* projectile = pools->GetProjectile(std::make_shared<ProjectileSession>(
        registry->GameSession->Definition->GetProjectileDefinitionByID(PROJECTILE_ID)));
    if (!projectile) return;
    // Position and lane must be set before the controller starts: its constructor takes the arc's
    // start height, lateral start and ground height from them.
    projectile->SetVirtualPosition(LaneOffsetOfFlyer(),
                                   minion->VirtualPositionY() + ADDITIONAL_PROJECTILE_Y_OFFSET,
                                   minion->VirtualPositionZ() + ADDITIONAL_PROJECTILE_Z_OFFSET);
    if (LaneModule* lanes = projectile->LaneModule(); lanes && minion->LaneModule())
        lanes->SetCurrentLane(minion->LaneModule()->CurrentLane());
    ProjectileController::Start<FlyerProjectileController>(projectile, minion, character);
    minion->OnShouldAddActor.raise(projectile);
    ++m_ProjectilesGenerated;
}

// ---- Hits --------------------------------------------------------------------------------------

void FlyerMinionBehaviour::ReactToCharacterTakeHitFromMinion() {
    BaseMinionBehaviour::ReactToCharacterTakeHitFromMinion();
    DisposeSequence(m_HitCharacterReactionSequence);
    platform::Transform* orientation = Minion()->Orientation.get();
    if (!orientation) return;
    tw::Sequence sequence = tw::sequence();
    sequence.target(this);
    sequence.append(
        tw::localRotate(orientation, platform::Vec3(0.0f, 0.0f, 360.0f), 0.8f, tw::RotateMode::AddLocal)
            .ease(tw::Ease::InOutBack));
    m_HitCharacterReactionSequence = sequence;
    DeltaTimeManager::RegisterSequence(sequence);
}

void FlyerMinionBehaviour::TakeHitFromCharacterWeapon(Weapon* weapon) {
    BaseMinionBehaviour::TakeHitFromCharacterWeapon(weapon);
    // Read after the base call, because a death raised during it sets DEAD through
    // OnHandleDeathDetected; the flinch would then play over the death animation.
    if (m_CurrentState == FlyerState::DEAD) return;
    DisposeSequence(m_TakeDamageWhileFlyingSequence);
    platform::Transform* position = Minion()->Position.get();
    platform::Transform* orientation = Minion()->Orientation.get();
    if (position && orientation) {
        tw::Sequence sequence = tw::sequence();
        sequence.target(this);
        sequence.insert(0.0f, tw::localMoveY(position, -1.0f, 0.8f).ease(tw::Ease::InBack));
        sequence.insert(0.0f,
                        tw::localRotate(orientation, platform::Vec3(-15.0f), 0.8f, tw::RotateMode::AddLocal)
                            .ease(tw::Ease::InBack));
        // Both second halves start at 0.8 s, when the dip ends. The tilt is back at 1.8 s and the
        // height at 2.0 s, both at local zero, so an offset left by an interrupted flinch does not
        // add up.
        sequence.insert(0.8f, tw::localMoveY(position, 0.0f, 1.2f).ease(tw::Ease::InOutQuad));
        sequence.insert(0.8f,
                        tw::localRotate(orientation, platform::Vec3(0.0f), 1.0f).ease(tw::Ease::InOutBack));
        m_TakeDamageWhileFlyingSequence = sequence;
        DeltaTimeManager::RegisterSequence(sequence);
    }
    SetTrigger("Get_Hit");
    ChangeFaceHold("Hurt_Face", GET_HURT_FACE_DURATION, kvo::zeph::Minion::NORMAL_FACE);
}

void FlyerMinionBehaviour::OnHandleDeathDetected() {
    m_CurrentState = FlyerState::DEAD;
    SetTrigger("Death");
    SetFaceBool(CHARGE_FACE, false);
    ChangeFace("Dead_Face");
}

// ---- Daze --------------------------------------------------------------------------------------

void FlyerMinionBehaviour::SetToDazedSpeed() {
    // Saved before SetSpeed overwrites it; InternalHandleExitDazedState restores it.
    m_UndazedSpeed = Speed();
    const Character* character = RunCharacter();
    if (character && character->Session()) SetSpeed(character->Session()->Speed);
}

void FlyerMinionBehaviour::InternalHandleEnterDazedState() {
    // A second daze while DAZED would save the character's speed as the one to return to.
    if (m_CurrentState == FlyerState::DAZED || m_CurrentState == FlyerState::DEAD) return;
    SetToDazedSpeed();
    if (m_CurrentState == FlyerState::ATTACKING) {
        SetTrigger("End_Loop");
    } else if (m_CurrentState == FlyerState::TELEGRAPHING) {
        SetTrigger("Attack_Shooting_Attack");
        SetTrigger("End_Loop");
        // The step to ATTACKING would have dropped the charge face, but the daze cuts it off, so
        // face and markers are cleared here.
        SetFaceBool(CHARGE_FACE, false);
        m_TelegraphEffects.ClearTelegraphTargets();
    }
    m_CurrentState = FlyerState::DAZED;
    ChangeFace("Dead_Face");
}

void FlyerMinionBehaviour::InternalHandleExitDazedState() {
    if (m_CurrentState != FlyerState::DAZED) return;
    // Restarts the idle with a new threshold and zero shots, so a volley cut short by the daze is
    // not resumed.
    SetInitialState();
    SetSpeed(m_UndazedSpeed);
    ChangeFace(kvo::zeph::Minion::NORMAL_FACE);
}

// ---- Clean-up ----------------------------------------------------------------------------------

void FlyerMinionBehaviour::DisposeSequence(platform::tween::Sequence& sequence) {
    DeltaTimeManager::DisposeSequence(sequence);
    sequence = platform::tween::Sequence();
}

// The sequences target this object and move the minion's transforms, so they are stopped before
// the base class clean-up; gravity is the minion's and goes back on.
void FlyerMinionBehaviour::DisposeSelf() {
    OnMinionDeath.remove(this, &FlyerMinionBehaviour::OnHandleDeathDetected);
    if (kvo::zeph::Minion* minion = Minion()) {
        if (GravityModule* gravity = minion->GravityModule()) gravity->SetIsEnabled(true);
    }
    DisposeSequence(m_BobIdleSequence);
    DisposeSequence(m_HitCharacterReactionSequence);
    DisposeSequence(m_TakeDamageWhileFlyingSequence);
    m_TelegraphEffects.ClearTelegraphTargets();
    BaseMinionBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
