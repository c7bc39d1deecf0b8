#pragma once
// The rig that carries the run's camera along the track. It follows a target actor, frames it by
// one of the camera modes (snapped or tweened between them) and sums stacked shakes into one
// oscillation, all on the run clock.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "actors/abstract_actor.hpp"
#include "actors/camera_mode.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/event.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/sequence.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/track/orientation_struct.hpp"

namespace kvo::zeph {

class AbstractCameraRigDefinition;

class CameraRig : public AbstractActor {
public:
    static constexpr int32_t INVALID_SHAKE_ID = -1;
    static constexpr platform::tween::Ease TRANSITION_EASE_TYPE = platform::tween::Ease::InOutSine;
    static constexpr float INITIAL_SMOOTH_TIME = 1.0f;
    static constexpr float MAX_SMOOTH_TIME = 2.0f;
    static constexpr float LOCK_THRESHOLD = 0.01f;
    static constexpr float SHAKE_INTERVAL = 0.05f;
    static constexpr float MAX_SHAKE_TIME = 5.0f;
    static constexpr float TRACK_TARGET_X_SMOOTH_TIME = 0.75f;
    // Below this a look or camera distance counts as none.
    static constexpr float MIN_DISTANCE = 1e-5f;

    // The framing of one mode.
    class CameraRigRuntimeData {
    public:
        static constexpr float TARGET_ASPECT_RATIO = 0.5625f;

        // A free or pivot definition; any other kind throws.
        CameraRigRuntimeData(const AbstractCameraRigDefinition& definition, float aspectRatio);

        float TransitionSpeed = 1.0f;
        float FieldOfView = 60.0f;
        platform::Vec3 PivotVirtualPosition{0.0f};
        platform::Vec3 CameraOffset{0.0f};
        platform::Vec3 TargetOffset{0.0f};
        bool TrackTargetVirtualX = false;
        bool HoldCameraPosition = false;
    };

    enum class ShakeIntensity : int32_t { WEAK = 0, MODERATE = 1, STRONG = 2 };

    class ShakeData : public velmo::VAbstractDisposable {
    public:
        static constexpr float DURATION_TO_STRENGTH_RATIO = 1.0f;
        static constexpr platform::tween::Ease FADE_EASE_TYPE = platform::tween::Ease::Linear;
        static int32_t s_NextID;

        ShakeData(float strength, std::string debugName);

        int32_t ID = 0;
        float Strength = 0.0f;
        platform::Event<int32_t> OnComplete;

        const std::string& DebugName() const { return m_DebugName; }
        uint32_t DelayID() const { return m_DelayID; }
        void SetDelayID(uint32_t id) { m_DelayID = id; }
        bool IsFading() const { return m_FadeSequence.isActive(); }
        // Builds the fade once; not after disposal.
        void StartFade();
        void Log(const std::string& message) const;

    protected:
        void DisposeSelf() override;

    private:
        platform::tween::Sequence m_FadeSequence;
        std::string m_DebugName;
        uint32_t m_DelayID = 0;
        bool m_HasFade = false;
    };

    ~CameraRig() override;

    // Set by the object template: Position > Orientation > Zoom > Shake.
    platform::Ref<platform::Transform> Position;
    platform::Ref<platform::Transform> Orientation;
    platform::Ref<platform::Transform> Zoom;
    platform::Ref<platform::Transform> Shake;

    // Raised when a tweened transition ends.
    platform::Event<> OnTransitionComplete;

    ActorType Type() const override { return ActorType::CAMERA_RIG; }
    platform::Transform* Root() const override {
        return GameDataManager() ? GameDataManager()->EnvironmentRoot.get() : nullptr;
    }

    void InitFromPool(std::shared_ptr<AbstractActorSession> session) override;
    void ResetToPool() override;

    void TransitionToMode(CameraMode mode, AbstractActor* newTargetActor = nullptr, bool immediate = false);

    void ShakeOnce(ShakeIntensity intensity, float multiplier = 1.0f);
    void ShakeForDuration(ShakeIntensity intensity, float duration, float multiplier = 1.0f);
    void ShakeUntilStopped(int32_t& shakeID, ShakeIntensity intensity, const std::string& debugName = {},
                           float multiplier = 1.0f);
    void StopShake(int32_t shakeID);
    // WEAK 0.1, MODERATE 0.3, STRONG 0.6; anything else throws.
    static float StrengthOf(ShakeIntensity intensity);

    // After every actor's update: frame the target, then follow it.
    void LookAtTarget(float deltaTime);

    AbstractActor* TargetActor() const { return m_TargetActor.get(); }
    // A change from one target to another starts a catch-up.
    void SetTargetActor(AbstractActor* target);
    CameraMode ActiveMode() const { return m_Mode; }
    // How far ahead of the target (in Z) the rig sits.
    float VirtualZFromTargetActor() const { return m_VirtualZFromTargetActor; }
    const platform::Vec3& CameraOffset() const { return m_CameraOffset; }
    const platform::Vec3& TargetOffset() const { return m_TargetOffset; }
    bool IsTransitioning() const { return m_TransitionSequence.isActive(); }
    bool IsTransitioningToNewTarget() const { return m_IsTransitioningToNewTarget; }
    const CameraRigRuntimeData* ModeData(CameraMode mode) const;
    size_t ActiveShakeCount() const { return m_ActiveShakes.size(); }
    // The largest strength among the active shakes.
    float ShakeRadius() const;
    // The look point of the last LookAtTarget.
    const platform::Vec3& LookPoint() const { return m_LookPoint; }

protected:
    void DisposeSelf() override;

private:
    void BuildModeData();
    void ApplyDataImmediately(CameraMode mode, bool updateVirtualZ);
    void ApplyData(CameraMode mode);
    void DisposeTransition();
    void UpdateVirtualPosition(float deltaTime);
    platform::render::Camera* Camera() const;

    void AddShake(const std::shared_ptr<ShakeData>& shake);
    void HandleShakeComplete(int32_t id);
    void GenerateNextShakePosition();
    void ShakeStep(float deltaTime);
    void StopShakeStep();
    void DisposeShakes();

    CameraMode m_Mode = CameraMode::EPISODE_INTRO;
    static constexpr size_t CAMERA_MODE_COUNT = size_t(CameraMode::BOSS_RESURRECT_REVIVING) + 1;
    // Indexed by mode: the framing is read every frame.
    std::array<std::optional<CameraRigRuntimeData>, CAMERA_MODE_COUNT> m_ModeData;
    platform::Vec3 m_CameraOffset{0.0f};
    platform::tween::Sequence m_TransitionSequence;
    std::map<int32_t, std::shared_ptr<ShakeData>> m_ActiveShakes;
    float m_ShakeTime = 0.0f;
    platform::Vec3 m_PrevShakePosition{0.0f};
    platform::Vec3 m_NextShakePosition{0.0f};
    bool m_IsShakeStepSubscribed = false;
    bool m_IsTransitioningToNewTarget = false;
    float m_VirtualZSmoothTime = 0.0f;
    float m_VirtualZSmoothVelocity = 0.0f;
    float m_VirtualZFromTargetActor = 0.0f;
    platform::Vec3 m_TargetOffset{0.0f};
    OrientationStruct m_TargetOrientation;
    bool m_ShouldTrackTargetX = false;
    float m_TrackTargetXOffset = 0.0f;
    float m_TrackTargetXSmoothVelocity = 0.0f;
    platform::Ref<AbstractActor> m_TargetActor;
    platform::Vec3 m_LookPoint{0.0f};
};

}  // namespace kvo::zeph
