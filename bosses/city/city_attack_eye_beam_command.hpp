#pragma once
// The City boss's eye beam: it backs off, picks a lane (the character's or any, half and half),
// turns to it and marks it, then fires two beams from its eyes down that lane; while they are out
// the lane's ground volume of the collision rig hurts the character.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "bosses/city/city_attack_eye_beam_intensity_vo.hpp"
#include "bosses/common/boss_base_attack_command.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/tween/sequence.hpp"
#include "run/constants/lane.hpp"

namespace velmo::engine_audio {
class EngineAudioSourceAdapter;
}

namespace platform {
class Transform;
}

namespace kvo::zeph {

class Character;
class CityEyeBeamController;

class CityAttackEyeBeamCommand : public BossBaseAttackCommand {
public:
    static constexpr int DUAL_BEAMS = 2;
    static constexpr float BEAM_ROTATE_SPEED = 2000.0f;
    static constexpr float BEAM_SCALE_SPEED = 0.2f;
    static constexpr const char* TAXI_CAB_LEFT_EYE_BEAM = "taxi_cab_left_eye_beam";
    static constexpr const char* TAXI_CAB_RIGHT_EYE_BEAM = "taxi_cab_right_eye_beam";
    static constexpr const char* EYE_BEAM_SFX = "BrimbleEyeBeam.asset";
    static constexpr platform::Vec2 BEAM_SCALE_UP = platform::Vec2(0.7f, 0.7f);
    static constexpr platform::Vec2 BEAM_SCALE_DOWN = platform::Vec2(0.0f, 0.0f);
    static const std::vector<Lane>& VALID_RANDOM_LANE_TARGETS();
    static const std::map<Lane, float>& ORIENTATION_DEGREES_FOR_LANE();

    explicit CityAttackEyeBeamCommand(AttackIntensity intensity);

    Lane AttackTarget() const { return m_AttackTarget; }
    const CityAttackEyeBeamIntensityVO& IntensityVO() const { return *m_Intensity; }
    CityEyeBeamController* EyeBeamData() const { return m_EyeBeamData.get(); }
    // The beam under each eye slot, or null.
    platform::Transform* EyeBeam(int index) const;
    // The Z scale of a beam reaching `distance` world units.
    static float GetZScaleForBeam(float distance);

protected:
    void ExecuteActual() override;
    void HandleOnBossTelegraphLoopStart() override;
    void HandleOnBossAttackLoopStart() override;
    void DisposeSelf() override;

private:
    void SetupEyeBeams();
    void SetupEyeBeamsSound();
    void IsolateEyeBeamObjects();
    void ResetEyeBeams();
    void BeginAttack();
    void FireEyeBeams(std::shared_ptr<CityEyeBeamController> controller);
    void HandleOnBeamEmissionStart();
    void HandleToggleEyeBeamSFX();
    void HandleEyeLookAt(float deltaTime);
    void HandleOnBeamEmissionComplete();
    void HandleOnBeamComplete();
    void StopLookAt();

    platform::Ref<kvo::zeph::Character> m_Character;
    std::array<platform::Ref<platform::Transform>, DUAL_BEAMS> m_EyeBeams;
    platform::tween::Sequence m_AttackAnimation;
    velmo::engine_audio::EngineAudioSourceAdapter* m_SFXEyeBeam = nullptr;
    std::shared_ptr<CityEyeBeamController> m_EyeBeamData;
    Lane m_AttackTarget = Lane::MIDDLE;
    std::shared_ptr<CityAttackEyeBeamIntensityVO> m_Intensity;
    bool m_IsLookingAt = false;
};

}  // namespace kvo::zeph
