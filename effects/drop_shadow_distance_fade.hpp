#pragma once
// Fades an actor's projected shadow with its distance from the camera and its height above the
// actor's ground, on the run clock.
#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/projected_shadow.hpp"

namespace kvo::zeph {

class AbstractActor;

class DropShadowDistanceFade : public velmo::VBehaviour {
public:
    static constexpr float SHADOW_FADE_DIST_SQR_START = 400.0f;
    static constexpr float SHADOW_FADE_DIST_SQR_END = 900.0f;
    static constexpr float SHADOW_FADE_DIST_SQR_RANGE = 500.0f;
    static constexpr float DEFAULT_FADE_HEIGHT_START = 1.5f;
    static constexpr float DEFAULT_FADE_HEIGHT_END = 5.0f;
    static constexpr float MAX_OPACITY = 0.75f;

    bool m_OverrideDefaultHeightFade = false;
    float m_FadeHeightStart = DEFAULT_FADE_HEIGHT_START;
    float m_FadeHeightEnd = DEFAULT_FADE_HEIGHT_END;

    float FadeHeightStart() const {
        return m_OverrideDefaultHeightFade ? m_FadeHeightStart : DEFAULT_FADE_HEIGHT_START;
    }
    float FadeHeightEnd() const {
        return m_OverrideDefaultHeightFade ? m_FadeHeightEnd : DEFAULT_FADE_HEIGHT_END;
    }

    // One step of the fade against the run's camera.
    void UpdateFade();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    void HandleDeltaTime(float) { UpdateFade(); }

    platform::Ref<platform::render::ProjectedShadow> m_DropShadow;
    platform::Ref<AbstractActor> m_ParentActor;
};

}  // namespace kvo::zeph
