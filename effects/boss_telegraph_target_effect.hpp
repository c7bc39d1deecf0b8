/*
 * Declares a marker effect whose progress lives in a few elapsed-time fields, reset on enable and
 * advanced by the run timer. Callers set the parameters, then call Play, and can follow the two
 * phases through OnRotationComplete and the inherited OnComplete.
 */
#pragma once
// The marker where a boss attack lands: it spins one full turn up to the blink threshold, then
// blinks until the duration, on the run clock.
#include "effects/abstract_effect.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class BossTelegraphTargetEffect : public AbstractEffect {
public:
    static constexpr platform::Vec3 EFFECT_POSITION{0.0f, 0.05f, 0.0f};
    static constexpr platform::Vec3 INITIAL_ROTATION{90.0f, 0.0f, 0.0f};
    static constexpr float SCALE_START = 1.0f;
    static constexpr float SCALE_END = 0.4f;
    static constexpr float TARGET_ROTATION = 360.0f;

    // Raised with this effect as argument on the first step past the blink threshold, at most once
    // per enable.
    platform::Event<BossTelegraphTargetEffect*> OnRotationComplete;

    platform::Ref<platform::render::SpriteRenderer> m_Target;

    platform::Vec3 Offset() const override { return EFFECT_POSITION; }
    // Must come before Play, which works out its times from these values; the threshold is a share
    // of the duration and is clamped.
    void InitTelegraphTargetEffectParameters(float duration, float relativeBlinkTimingThreshold);
    void Play() override;

    bool IsRotationFinalized() const { return m_IsRotationFinalized; }
    bool IsBlinkOn() const { return m_IsBlinkOn; }

protected:
    void onEnable() override;
    void onDisable() override;
    void DisposeSelf() override;

private:
    void HandleDeltaTime(float deltaTime);
    void Stop();

    platform::tween::Sequence m_PlaySequence;
    float m_Alpha = 0.0f;
    float m_BlinkInterval = 0.0f;
    float m_NextBlink = 0.0f;
    float m_ElapsedDeltaTime = 0.0f;
    // In seconds from the start of Play, unlike the relative threshold below.
    float m_BlinkThreshold = 0.0f;
    float m_RotationSpeed = 0.0f;
    float m_Duration = 0.0f;
    float m_RelativeBlinkTimingThreshold = 0.0f;
    // Stays true during the spin, because blink steps are taken only after it.
    bool m_IsBlinkOn = true;
    bool m_IsRotationFinalized = false;
};

}  // namespace kvo::zeph
