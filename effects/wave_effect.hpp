#pragma once
// The ground wave of a boss attack: a sprite flip-book on the run clock whose frames are picked
// by its mode, with a sound every twelfth of a second that grows louder.
#include <functional>
#include <memory>
#include <vector>

#include "effects/abstract_effect.hpp"
#include "effects/wave_effect_mode.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace kvo::zeph {

class WaveEffect : public AbstractEffect {
public:
    static constexpr float START_VOLUME = 0.2f;
    static constexpr float VOLUME_INCREMENT = 0.08f;
    static constexpr float AUDIO_RATE = 1.0f / 12.0f;
    static constexpr const char* AUDIO_CUE = "BossWaveAttack.asset";

    WaveEffectMode m_Mode = WaveEffectMode::LOOPING;
    float m_FramesPerSecond = 20.0f;
    float m_StartingScaleRatio = 0.33f;
    platform::Ref<platform::render::SpriteRenderer> m_Sprite;
    std::vector<std::shared_ptr<platform::render::Sprite>> m_SpriteList;

    // Raised once per step that shows a new frame.
    platform::Event<> OnSpriteChange;

    void Play() override;
    void Complete();
    void UpdateSound(float deltaTime);

    int ActiveFrameIndex() const { return m_ActiveFrameIndex; }
    float AudioVolume() const { return m_AudioVolume; }

protected:
    void onEnable() override;
    void DisposeSelf() override;

private:
    void HandleDeltaTime(float deltaTime);
    void Unsubscribe();
    void SelectLooping();
    void SelectElastic();
    void SelectRandom();
    void ShowFrame();

    float m_SecondsPerFrame = 0.0f;
    float m_FrameTime = 0.0f;
    int m_ActiveFrameIndex = 0;
    int m_Incrementor = 1;
    float m_AudioVolume = START_VOLUME;
    float m_AudioTime = 0.0f;
    void (WaveEffect::*UpdateFrameSelection)() = &WaveEffect::SelectLooping;
};

}  // namespace kvo::zeph
