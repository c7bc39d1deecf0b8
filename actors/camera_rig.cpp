/*
 * Frames a target actor from a rig that moves along the spline. Set-up turns the content's
 * definitions into one runtime framing per mode, and a mode change either copies a framing into
 * the live offsets or tweens them toward it. LookAtTarget reads those live offsets, places and
 * aims the camera, and only then moves the rig, so each call frames from the position the previous
 * one left. Shakes run beside this on the timer's delta-time event and move just the transform the
 * camera hangs from, which keeps them out of the framing.
 */
#include "actors/camera_rig.hpp"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "actors/camera_framing.hpp"
#include "actors/character.hpp"
#include "actors/detail/setup_of.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/reset.hpp"
#include "platform/math/math_util.hpp"
#include "platform/render/camera.hpp"
#include "platform/tween/tween.hpp"
#include "run/definitions/camera_rig_free_definition.hpp"
#include "run/definitions/camera_rig_pivot_definition.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_session.hpp"
#include "run/timing/delta_time_manager.hpp"
#include "run/timing/game_timer.hpp"
#include "run/track/environment_spline.hpp"
#include "util/math_util.hpp"
#include "util/screen_util.hpp"

namespace kvo::zeph {

// Ids count up from 0 in order of construction and serve as the keys of m_ActiveShakes.
int32_t CameraRig::ShakeData::s_NextID = 0;

PLATFORM_RESET_HOOK(kvo_zeph_CameraRig_ShakeData) {
    CameraRig::ShakeData::s_NextID = 0;
}

namespace {

constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;
constexpr float PI = 3.14159265358979f;

bool Differs(float a, float b) {
    return !platform::approximately(a, b);
}

// The tolerance applies to the squared distance, so small gaps count for less than in the scalar
// version: a gap of 0.001 is tested as 0.000001.
bool Differs(platform::Vec3 a, platform::Vec3 b) {
    const platform::Vec3 d = a - b;
    return !platform::approximately(platform::dot(d, d), 0.0f);
}

// smoothDamp at rest on its target (equal values, no velocity) always returns the target and
// zeroes the velocity, whatever the times: the call is skipped then.
float SmoothDampUnlessSettled(float current, float target, float& velocity, float smoothTime,
                              float deltaTime) {
    // Both conditions are needed, as a value passing through its target with speed left must keep
    // moving. Negative zero also compares equal to 0, so the write leaves a plain zero.
    if (current == target && velocity == 0.0f) {
        velocity = 0.0f;
        return target;
    }
    return platform::smoothDamp(current, target, velocity, smoothTime, deltaTime);
}

}  // namespace

// ---- Runtime data ------------------------------------------------------------------------------

CameraRig::CameraRigRuntimeData::CameraRigRuntimeData(const AbstractCameraRigDefinition& definition,
                                                      float aspectRatio) {
    TransitionSpeed = definition.TransitionSpeed;
    // The horizontal angle at the target aspect ratio is the reference. A narrower screen gets a
    // larger vertical angle so that the same width stays visible, while an equal or wider one
    // keeps the vertical angle as defined.
    const float targetHorizontal = MathUtil::FlipFieldOfView(definition.VerticalFOV, TARGET_ASPECT_RATIO);
    FieldOfView = aspectRatio >= TARGET_ASPECT_RATIO
                      ? definition.VerticalFOV
                      : MathUtil::FlipFieldOfView(targetHorizontal, 1.0f / aspectRatio);
    // A free framing is copied as it stands. Its zero CameraOffset makes FrameCamera leave the
    // camera on the rig point: offsetY 0 puts q at the rig, and offsetZ 0 gives a factor of 1.
    if (const auto* free = dynamic_cast<const CameraRigFreeDefinition*>(&definition)) {
        PivotVirtualPosition = free->VirtualPosition;
        TargetOffset = free->TargetVirtualOffset;
        CameraOffset = platform::Vec3(0.0f);
        TrackTargetVirtualX = free->TrackTargetVirtualX;
        HoldCameraPosition = free->HoldCameraPosition;
        return;
    }
    if (const auto* pivot = dynamic_cast<const CameraRigPivotDefinition*>(&definition)) {
        PivotVirtualPosition = platform::Vec3(0.0f, pivot->Pivot.y, pivot->Pivot.z);
        // The distance at which the focus line fills the view's width at the target aspect ratio.
        // A width of 4 with a horizontal angle of 90 degrees gives 2 * tan(45) = 1, so 2 / 1 = 2.
        const float dist = pivot->FocusLineWidth * 0.5f / std::tan(targetHorizontal * 0.5f * DEG_TO_RAD);
        // The height is half of what is visible at that distance, which puts the pivot on the
        // lower edge of the view before pitch is applied.
        CameraOffset = platform::Vec3(0.0f, dist * std::tan(FieldOfView * 0.5f * DEG_TO_RAD), dist);
        const float p = pivot->Pitch * DEG_TO_RAD;
        const float y = CameraOffset.y;
        // The offset (y, dist) turned by the pitch. At pitch 0 it is unchanged, so vy is y and vz
        // is dist.
        const float vy = y * std::cos(p) + dist * std::sin(p);
        const float vz = dist * std::cos(p) - y * std::sin(p);
        // Follows the pitched view line from the camera to the target's own z and takes its height
        // there. With y 1, dist 3, pitch 45 degrees and a pivot at 0, vy is 2.83 and vz 1.41, so
        // the look height is 1.41.
        TargetOffset = platform::Vec3(0.0f, vy + pivot->Pivot.y - (vz + pivot->Pivot.z) * std::tan(p),
                                      pivot->TargetVirtualZOffset);
        return;
    }
    const char* mangled = typeid(definition).name();
    int status = 0;
    // The demangled name is allocated with malloc and is ours to free, so it is copied into the
    // string first. If demangling fails, the mangled name is reported and free gets a null
    // pointer, which it accepts.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    const std::string typeName = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    throw std::invalid_argument("Failed to convert definition, unknown type: " + typeName);
}

// ---- Shake data --------------------------------------------------------------------------------

CameraRig::ShakeData::ShakeData(float strength, std::string debugName)
    : ID(s_NextID++), Strength(strength), m_DebugName(std::move(debugName)) {
    Log("Starting...");
}

void CameraRig::ShakeData::Log(const std::string& message) const {
    // A shake without a debug name stays silent. ShakeOnce and ShakeForDuration make such shakes.
    if (m_DebugName.empty()) return;
    platform::log::info("[CameraShake] (" + std::to_string(ID) + ") " + m_DebugName + " - " + message);
}

// Fades once only. StopShake may be called on a shake that is already fading, and a second
// sequence would then compete for Strength.
void CameraRig::ShakeData::StartFade() {
    if (m_HasFade || IsDisposed()) return;
    m_HasFade = true;
    platform::tween::Sequence sequence = platform::tween::sequence();
    sequence.target(this);
    // The duration is taken from the strength at this moment, so a shake of 0.6 fades for twice as
    // long as one of 0.3.
    sequence.append(platform::tween::to([this] { return Strength; }, [this](float s) { Strength = s; }, 0.0f,
                                        Strength * DURATION_TO_STRENGTH_RATIO)
                        .ease(FADE_EASE_TYPE));
    // The rig disposes the shake, and with it the fade, once it is told.
    sequence.onComplete([this] { OnComplete.raise(ID); });
    // The tween's callbacks hold a bare this, so the sequence is kept for DisposeSelf to end
    // before the shake goes away.
    m_FadeSequence = sequence;
    DeltaTimeManager::RegisterSequence(sequence);
}

// Ends whichever of the fade and the delayed call is still pending. The timer may already be gone,
// in which case just the id is cleared.
void CameraRig::ShakeData::DisposeSelf() {
    if (m_FadeSequence.isActive()) DeltaTimeManager::DisposeSequence(m_FadeSequence);
    m_FadeSequence = {};
    if (m_DelayID != GameTimer::UNSET_CALL_ID) {
        if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) timer->CancelCall(m_DelayID);
        m_DelayID = GameTimer::UNSET_CALL_ID;
    }
    OnComplete.clear();
    velmo::VAbstractDisposable::DisposeSelf();
}

// ---- Set-up ------------------------------------------------------------------------------------

CameraRig::~CameraRig() = default;

platform::render::Camera* CameraRig::Camera() const {
    return GameDataManager() ? GameDataManager()->Camera.get() : nullptr;
}

void CameraRig::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    AbstractActor::InitFromPool(std::move(session));
    kvo::zeph::GameDataManager* registry = GameDataManager();
    // Set directly and not through SetTargetActor, so the rig starts locked to the character
    // without a catch-up phase.
    m_TargetActor = registry ? static_cast<AbstractActor*>(registry->Character.get()) : nullptr;
    m_IsTransitioningToNewTarget = false;
    BuildModeData();
    // The camera becomes a child of the Shake transform with a neutral local pose, so any offset
    // on Shake is added to the framing unchanged.
    if (platform::render::Camera* camera = Camera(); camera && Shake.get()) {
        platform::Transform& t = camera->transform();
        t.setParent(Shake.get(), false);
        t.setLocalPositionAndRotation(platform::Vec3(0.0f), platform::identityQuat());
        t.setLocalScale(platform::Vec3(1.0f));
    }
    // Set even when the intro has no framing, so the switch to BOSS_FIGHT below is never dropped
    // as a repeat of the current mode.
    m_Mode = CameraMode::EPISODE_INTRO;
    if (ModeData(CameraMode::EPISODE_INTRO)) ApplyDataImmediately(CameraMode::EPISODE_INTRO, true);
    // Captured as a Ref because the rig may be gone by the next frame. The wait also leaves the
    // intro framing in place as the start of the transition.
    platform::Ref<CameraRig> self = this;
    velmo::UpdateHandle::CallNextFrame([self] {
        if (CameraRig* rig = self.get()) rig->TransitionToMode(CameraMode::BOSS_FIGHT);
    });
}

void CameraRig::BuildModeData() {
    // Cleared first because add fills empty slots only, and framings from the previous episode
    // would otherwise survive.
    for (std::optional<CameraRigRuntimeData>& data : m_ModeData) data.reset();
    kvo::zeph::GameDataManager* registry = GameDataManager();
    const InitialSetupDefinition* setup = SetupOf(registry);
    const EpisodeDefinition* episode =
        registry && registry->GameSession && registry->GameSession->EpisodeSession
            ? registry->GameSession->EpisodeSession->Definition.get()
            : nullptr;
    // Read once for all the framings, so a later change of screen shape has no effect on them
    // until they are rebuilt.
    const float aspect = ScreenUtil::AspectRatio();
    auto add = [&](CameraMode mode, const AbstractCameraRigDefinition* definition) {
        std::optional<CameraRigRuntimeData>& slot = m_ModeData[size_t(mode)];
        // A missing definition leaves the slot empty, which ModeData reports as null and
        // TransitionToMode refuses.
        if (definition && !slot) slot.emplace(*definition, aspect);
    };
    if (setup) {
        add(CameraMode::EPISODE_INTRO, setup->CameraRigEpisodeIntroDefinition.get());
        add(CameraMode::BOSS_FIGHT, setup->CameraRigBossFightDefinition.get());
        add(CameraMode::OBSTACLE, setup->CameraRigObstacleDefinition.get());
        add(CameraMode::CHARACTER_DEATH_BY_OBSTACLE,
            setup->CameraRigCharacterDeathByObstacleDefinition.get());
    }
    if (episode) {
        add(CameraMode::BOSS_DEATH, episode->CameraRigBossDeathDefinition.get());
        add(CameraMode::CHARACTER_DEATH_BY_BOSS, episode->CameraRigCharacterDeathByBossDefinition.get());
        add(CameraMode::BOSS_PRE_RUNAWAY, episode->CameraRigBossPreRunAwayDefinition.get());
        add(CameraMode::BOSS_RUNAWAY, episode->CameraRigBossRunAwayDefinition.get());
        add(CameraMode::BOSS_RESURRECT_PRE_START, episode->CameraRigBossResurrectionPreStartDefinition.get());
        add(CameraMode::BOSS_RESURRECT_START, episode->CameraRigBossResurrectionStartDefinition.get());
        add(CameraMode::BOSS_RESURRECT_TWITCH, episode->CameraRigBossResurrectionTwitchingDefinition.get());
        add(CameraMode::BOSS_RESURRECT_ANTICIPATE,
            episode->CameraRigBossResurrectionAnticipateDefinition.get());
        add(CameraMode::BOSS_RESURRECT_FLOATING, episode->CameraRigBossResurrectionFloatingDefinition.get());
        add(CameraMode::BOSS_RESURRECT_REVIVING, episode->CameraRigBossResurrectionRevivingDefinition.get());
    }
}

const CameraRig::CameraRigRuntimeData* CameraRig::ModeData(CameraMode mode) const {
    const auto index = size_t(mode);
    // A negative mode becomes a huge index in the conversion, so this one bound check covers both
    // ends. The returned pointer is good until BuildModeData runs again.
    if (index >= m_ModeData.size() || !m_ModeData[index]) return nullptr;
    return &*m_ModeData[index];
}

// ---- Modes -------------------------------------------------------------------------------------

void CameraRig::TransitionToMode(CameraMode mode, AbstractActor* newTargetActor, bool immediate) {
    // This return and the one below also skip the new target actor: a call that does not change
    // the mode does not change the target.
    if (mode == m_Mode) return;
    if (!ModeData(mode)) {
        platform::log::error(std::string("[CameraRig] - No framing for camera mode ") +
                             std::to_string(int32_t(mode)) + ".");
        return;
    }
    // The immediate path passes false, so the offsets jump now but the rig's own position follows
    // at the next UpdateVirtualPosition.
    if (immediate)
        ApplyDataImmediately(mode, false);
    else
        ApplyData(mode);
    if (newTargetActor) SetTargetActor(newTargetActor);
}

void CameraRig::DisposeTransition() {
    // The field is emptied before the sequence is disposed, so a nested call finds nothing left to
    // dispose.
    platform::tween::Sequence running = m_TransitionSequence;
    m_TransitionSequence = {};
    if (running.isActive()) DeltaTimeManager::DisposeSequence(running);
}

void CameraRig::ApplyDataImmediately(CameraMode mode, bool updateVirtualZ) {
    const CameraRigRuntimeData* data = ModeData(mode);
    if (!data) return;
    m_Mode = mode;
    // A transition still running would go on writing its own values over the ones set below.
    DisposeTransition();
    if (platform::render::Camera* camera = Camera()) camera->setFieldOfView(data->FieldOfView);
    SetVirtualPositionX(data->PivotVirtualPosition.x);
    SetVirtualPositionY(data->PivotVirtualPosition.y);
    // Kept as a distance from the target, not as a position, so the framing holds while the target
    // moves.
    m_VirtualZFromTargetActor = data->PivotVirtualPosition.z;
    m_CameraOffset = data->CameraOffset;
    m_TargetOffset = data->TargetOffset;
    m_ShouldTrackTargetX = data->TrackTargetVirtualX;
    // Offset and velocity are dropped at once here. ApplyData leaves them alone, and LookAtTarget
    // then eases the offset back to 0.
    if (!m_ShouldTrackTargetX) {
        m_TrackTargetXOffset = 0.0f;
        m_TrackTargetXSmoothVelocity = 0.0f;
    }
    if (updateVirtualZ) UpdateVirtualPosition(0.0f);
}

void CameraRig::ApplyData(CameraMode mode) {
    const CameraRigRuntimeData* data = ModeData(mode);
    if (!data) return;
    m_Mode = mode;
    DisposeTransition();
    m_ShouldTrackTargetX = data->TrackTargetVirtualX;
    const InitialSetupDefinition* setup = SetupOf(GameDataManager());
    // A transition time of 1.5 at speed 2 takes 0.75. A speed of 0 counts as 1 to avoid the
    // division.
    const float duration = (setup ? setup->CameraRigTransitionTime : 0.0f) /
                           (data->TransitionSpeed != 0.0f ? data->TransitionSpeed : 1.0f);
    platform::tween::Sequence sequence = platform::tween::sequence();
    sequence.target(this);
    // Joined tweens run side by side, so all the values arrive together. Those already at their
    // goal get no tween.
    auto add = [&](platform::tween::Tween tween) { sequence.join(tween.ease(TRANSITION_EASE_TYPE)); };
    if (platform::render::Camera* camera = Camera();
        camera && Differs(camera->fieldOfView(), data->FieldOfView)) {
        // Held as a Ref because the camera can disappear in mid-tween. The other tweens use this,
        // which is why returning or disposing the rig ends the transition.
        platform::Ref<platform::render::Camera> cam = camera;
        add(platform::tween::to([cam] { return cam.get() ? cam->fieldOfView() : 0.0f; },
                                [cam](float f) {
                                    if (cam.get()) cam->setFieldOfView(f);
                                },
                                data->FieldOfView, duration));
    }
    if (Differs(VirtualPositionX(), data->PivotVirtualPosition.x))
        add(platform::tween::to([this] { return VirtualPositionX(); },
                                [this](float x) { SetVirtualPositionX(x); }, data->PivotVirtualPosition.x,
                                duration));
    if (Differs(VirtualPositionY(), data->PivotVirtualPosition.y))
        add(platform::tween::to([this] { return VirtualPositionY(); },
                                [this](float y) { SetVirtualPositionY(y); }, data->PivotVirtualPosition.y,
                                duration));
    if (Differs(m_VirtualZFromTargetActor, data->PivotVirtualPosition.z))
        add(platform::tween::to([this] { return m_VirtualZFromTargetActor; },
                                [this](float z) { m_VirtualZFromTargetActor = z; },
                                data->PivotVirtualPosition.z, duration));
    if (Differs(m_CameraOffset, data->CameraOffset))
        add(platform::tween::to([this] { return m_CameraOffset; },
                                [this](platform::Vec3 v) { m_CameraOffset = v; }, data->CameraOffset,
                                duration));
    if (Differs(m_TargetOffset, data->TargetOffset))
        add(platform::tween::to([this] { return m_TargetOffset; },
                                [this](platform::Vec3 v) { m_TargetOffset = v; }, data->TargetOffset,
                                duration));
    sequence.onComplete([this] {
        // The finished transition is cleared before listeners are told. In the other order, a
        // listener that starts a new mode would have its fresh transition disposed here.
        DisposeTransition();
        OnTransitionComplete.raise();
    });
    m_TransitionSequence = sequence;
    DeltaTimeManager::RegisterSequence(sequence);
}

void CameraRig::SetTargetActor(AbstractActor* target) {
    // Only a change from one live target to another is smoothed. With no previous target the rig
    // locks on at once.
    if (m_TargetActor.get()) {
        m_IsTransitioningToNewTarget = true;
        m_VirtualZSmoothTime = INITIAL_SMOOTH_TIME;
    }
    m_TargetActor = target;
}

// ---- Framing -----------------------------------------------------------------------------------

void CameraRig::LookAtTarget(float deltaTime) {
    const AbstractActor* target = m_TargetActor.get();
    // Without tracking, or without a target, the goal is 0, so the look point eases back to the
    // centre of the track.
    const float targetX = m_ShouldTrackTargetX && target ? target->VirtualPositionX() : 0.0f;
    m_TrackTargetXOffset = SmoothDampUnlessSettled(
        m_TrackTargetXOffset, targetX, m_TrackTargetXSmoothVelocity, TRACK_TARGET_X_SMOOTH_TIME, deltaTime);

    kvo::zeph::GameDataManager* registry = GameDataManager();
    // Taking the target distance off the rig's z gives the point on the spline level with the
    // target. A rig at 92 with a distance of -8 and an offset of 3 looks up 103. With no spline
    // the last orientation stays in use.
    if (registry && registry->Spline)
        registry->Spline->GetOrientation(m_TargetOrientation,
                                         VirtualPositionZ() - m_VirtualZFromTargetActor + m_TargetOffset.z);
    // The offsets are applied along the spline's own up and right, so the look point follows its
    // bends and slopes.
    const platform::Vec3 look = m_TargetOrientation.Position + m_TargetOrientation.Up * m_TargetOffset.y +
                                m_TargetOrientation.Right * (m_TargetOffset.x + m_TrackTargetXOffset);
    m_LookPoint = look;

    const CameraFraming framing =
        FrameCamera(transform().position(), look, m_CameraOffset.y, m_CameraOffset.z, MIN_DISTANCE);
    if (platform::Transform* position = Position.get()) position->setPosition(framing.CameraPoint);
    if (platform::Transform* orientation = Orientation.get()) {
        // With the camera almost on the look point there is no usable direction, so the previous
        // orientation is kept.
        if (framing.Turns) orientation->lookAt(look);
    }
    UpdateVirtualPosition(deltaTime);
}

void CameraRig::UpdateVirtualPosition(float deltaTime) {
    const CameraRigRuntimeData* data = ModeData(m_Mode);
    // A holding mode freezes the rig's position, while LookAtTarget goes on turning the camera
    // toward the moving look point.
    if (data && data->HoldCameraPosition) return;
    const AbstractActor* target = m_TargetActor.get();
    if (!target) return;
    const float targetZ = target->VirtualPositionZ() + m_VirtualZFromTargetActor;
    // Once locked, the rig copies the target's z exactly, with no lag.
    if (!m_IsTransitioningToNewTarget) {
        SetVirtualPositionZ(targetZ);
        SetVirtualPositionX(m_TrackTargetXOffset);
        return;
    }
    // The smoothing time shrinks as the catch-up goes on, so the rig closes in even on a target
    // that keeps moving. A stored 0.5 gives 0.5 and a stored 0.25 gives about 0.16.
    const float s = platform::smoothStep(0.0f, 1.0f, m_VirtualZSmoothTime);
    SetVirtualPositionZ(
        platform::smoothDamp(VirtualPositionZ(), targetZ, m_VirtualZSmoothVelocity, s, deltaTime));
    // Falls by 0.5 per second and stops at 0, so a start value of 1 would be used up after two
    // seconds.
    m_VirtualZSmoothTime = std::max(0.0f, m_VirtualZSmoothTime - 0.5f * deltaTime);
    if (std::fabs(targetZ - VirtualPositionZ()) < LOCK_THRESHOLD) m_IsTransitioningToNewTarget = false;
}

// ---- Shakes ------------------------------------------------------------------------------------

float CameraRig::StrengthOf(ShakeIntensity intensity) {
    switch (intensity) {
        case ShakeIntensity::WEAK:
            return 0.1f;
        case ShakeIntensity::MODERATE:
            return 0.3f;
        case ShakeIntensity::STRONG:
            return 0.6f;
    }
    // Reached for a number outside the enum. The strength is worked out before the shake is built,
    // so nothing has been added when this throws.
    throw std::invalid_argument("Unknown camera shake intensity: " + std::to_string(int32_t(intensity)));
}

void CameraRig::ShakeOnce(ShakeIntensity intensity, float multiplier) {
    auto shake = std::make_shared<ShakeData>(StrengthOf(intensity) * multiplier, std::string());
    // Added before the fade starts, so the rig is already listening when the fade completes.
    AddShake(shake);
    shake->StartFade();
}

void CameraRig::ShakeForDuration(ShakeIntensity intensity, float duration, float multiplier) {
    auto shake = std::make_shared<ShakeData>(StrengthOf(intensity) * multiplier, std::string());
    AddShake(shake);
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    // With no timer nothing would end the shake later, so it starts fading at once.
    if (!timer) {
        shake->StartFade();
        return;
    }
    // Held weakly, so a waiting timer call does not keep a disposed shake alive.
    std::weak_ptr<ShakeData> weak = shake;
    shake->SetDelayID(timer->CallLaterSeconds(duration, [weak] {
        if (std::shared_ptr<ShakeData> s = weak.lock()) {
            // The call has fired, so its id is cleared and nobody tries to cancel it later.
            s->SetDelayID(GameTimer::UNSET_CALL_ID);
            s->StartFade();
        }
    }));
}

void CameraRig::ShakeUntilStopped(int32_t& shakeID, ShakeIntensity intensity, const std::string& debugName,
                                  float multiplier) {
    auto shake = std::make_shared<ShakeData>(StrengthOf(intensity) * multiplier, debugName);
    shakeID = shake->ID;
    AddShake(shake);
    std::shared_ptr<GameTimer> timer = GameTimer::Instance();
    // Without a timer there is no upper limit, and the shake lasts until StopShake is called with
    // its id.
    if (!timer) return;
    std::weak_ptr<ShakeData> weak = shake;
    // An upper limit for a caller that never stops the shake. The end is a normal fade, as with
    // StopShake.
    shake->SetDelayID(timer->CallLaterSeconds(MAX_SHAKE_TIME, [weak] {
        if (std::shared_ptr<ShakeData> s = weak.lock()) {
            s->SetDelayID(GameTimer::UNSET_CALL_ID);
            s->Log("Reached max shake time! Ending now...");
            s->StartFade();
        }
    }));
}

void CameraRig::StopShake(int32_t shakeID) {
    auto it = m_ActiveShakes.find(shakeID);
    // Not treated as an error: the shake may have reached its time limit and faded out before the
    // caller asked.
    if (it == m_ActiveShakes.end()) {
        platform::log::info("[CameraShake] (" + std::to_string(shakeID) +
                            ") Tried to stop shake, but no shake with this ID exists");
        return;
    }
    const std::shared_ptr<ShakeData>& shake = it->second;
    // Cancelled so that the delayed end cannot fire during the fade. The shake stays in the map
    // until that fade completes.
    if (shake->DelayID() != GameTimer::UNSET_CALL_ID) {
        if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) timer->CancelCall(shake->DelayID());
        shake->SetDelayID(GameTimer::UNSET_CALL_ID);
    }
    shake->Log("Ending...");
    shake->StartFade();
}

void CameraRig::AddShake(const std::shared_ptr<ShakeData>& shake) {
    shake->OnComplete.add(this, &CameraRig::HandleShakeComplete);
    m_ActiveShakes[shake->ID] = shake;
    // Only the first shake starts the movement. Later ones join it and take part through
    // ShakeRadius.
    if (m_ActiveShakes.size() != 1) return;
    GenerateNextShakePosition();
    // Starting halfway between a point and its opposite begins the shake at rest. With a next
    // point of (0.3, 0) and a previous one of (-0.3, 0), the midpoint is (0, 0), so the camera
    // does not jump.
    m_PrevShakePosition = -m_NextShakePosition;
    m_ShakeTime = SHAKE_INTERVAL * 0.5f;
    if (!m_IsShakeStepSubscribed) {
        if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) {
            timer->OnDeltaTime.add(this, &CameraRig::ShakeStep);
            m_IsShakeStepSubscribed = true;
        }
    }
}

void CameraRig::HandleShakeComplete(int32_t id) {
    auto it = m_ActiveShakes.find(id);
    if (it == m_ActiveShakes.end()) return;
    // This runs inside the shake's own OnComplete, so the local pointer keeps the shake alive
    // after it leaves the map.
    std::shared_ptr<ShakeData> shake = it->second;
    m_ActiveShakes.erase(it);
    shake->Dispose();
    // The last shake to end stops the stepping and recentres the transform, which would otherwise
    // stay at its last offset.
    if (m_ActiveShakes.empty()) {
        StopShakeStep();
        if (platform::Transform* t = Shake.get()) t->setLocalPosition(platform::Vec3(0.0f));
    }
}

// The strongest shake decides and strengths do not add up: 0.3 and 0.6 together give 0.6. With
// none active the radius is 0.
float CameraRig::ShakeRadius() const {
    float radius = 0.0f;
    for (const auto& [id, shake] : m_ActiveShakes) radius = std::max(radius, shake->Strength);
    return radius;
}

void CameraRig::GenerateNextShakePosition() {
    m_PrevShakePosition = m_NextShakePosition;
    // The new direction lies 90 to 270 degrees from the old one, so each move crosses to the other
    // side instead of creeping around the edge.
    const float angle = std::atan2(m_PrevShakePosition.y, m_PrevShakePosition.x) +
                        platform::random().range(PI * 0.5f, PI * 1.5f);
    // Read anew for each point, so a fading strength shows as ever smaller swings.
    const float radius = ShakeRadius();
    m_NextShakePosition = platform::Vec3(std::cos(angle) * radius, std::sin(angle) * radius, 0.0f);
}

void CameraRig::ShakeStep(float deltaTime) {
    m_ShakeTime += deltaTime;
    const float t = m_ShakeTime / SHAKE_INTERVAL;
    platform::Transform* shake = Shake.get();
    if (t < 1.0f) {
        if (shake)
            shake->setLocalPosition(m_PrevShakePosition + (m_NextShakePosition - m_PrevShakePosition) *
                                                              platform::smoothStep(0.0f, 1.0f, t));
        return;
    }
    // Time left over from a long frame is dropped, so a step moves on by one point at most.
    m_ShakeTime = 0.0f;
    if (shake) shake->setLocalPosition(m_NextShakePosition);
    GenerateNextShakePosition();
}

void CameraRig::StopShakeStep() {
    if (!m_IsShakeStepSubscribed) return;
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance())
        timer->OnDeltaTime.remove(this, &CameraRig::ShakeStep);
    // Cleared even when the timer is gone, so a later shake can subscribe again.
    m_IsShakeStepSubscribed = false;
}

void CameraRig::DisposeShakes() {
    std::map<int32_t, std::shared_ptr<ShakeData>> shakes;
    // The map is emptied before any shake is disposed, so the loop runs over a local copy that
    // handlers cannot reach.
    shakes.swap(m_ActiveShakes);
    for (auto& [id, shake] : shakes) shake->Dispose();
}

// ---- Return and disposal -----------------------------------------------------------------------

void CameraRig::ResetToPool() {
    // The tweens hold a bare this and would otherwise go on changing a pooled rig.
    DisposeTransition();
    OnTransitionComplete.clear();
    StopShakeStep();
    // The camera stays a child of Shake, so an offset left here would shift the framing of the
    // next use.
    if (platform::Transform* t = Shake.get()) t->setLocalPosition(platform::Vec3(0.0f));
    DisposeShakes();
    AbstractActor::ResetToPool();
}

// Ends the same work as the return to the pool, but leaves the Shake transform where it is.
void CameraRig::DisposeSelf() {
    DisposeTransition();
    OnTransitionComplete.clear();
    StopShakeStep();
    DisposeShakes();
    AbstractActor::DisposeSelf();
}

}  // namespace kvo::zeph
