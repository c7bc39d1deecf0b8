#pragma once
// The short burst where something hits the ground, facing the camera.
#include "effects/camera_facing_effect.hpp"

namespace kvo::zeph {

class GroundHitEffect : public CameraFacingEffect {
public:
    static constexpr float DURATION = 0.15f;

    platform::Ref<platform::Object> m_Burst;

    void Play() override;

protected:
    void onEnable() override;
    void Face() override;
};

}  // namespace kvo::zeph
