/*
 * Steps through sprites on the run timer and plays a repeating sound with rising volume. Play
 * picks a selector from the mode and resets the state; each timer step then advances frames and
 * sound. The selectors never finish by themselves, so the wave runs until Complete or disposal
 * unsubscribes it.
 */
#include "effects/wave_effect.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/core/random.hpp"
#include "player/player_host.hpp"
#include "run/timing/game_timer.hpp"

namespace kvo::zeph {

void WaveEffect::onEnable() {
    if (m_Sprite) m_Sprite->setSprite(nullptr);
}

void WaveEffect::Play() {
    // The mode is read only here; changing m_Mode later has no effect until the next Play.
    switch (m_Mode) {
        case WaveEffectMode::ELASTIC:
            UpdateFrameSelection = &WaveEffect::SelectElastic;
            break;
        case WaveEffectMode::RANDOM:
            UpdateFrameSelection = &WaveEffect::SelectRandom;
            break;
        case WaveEffectMode::LOOPING:
            UpdateFrameSelection = &WaveEffect::SelectLooping;
            break;
    }
    m_FrameTime = 0.0f;
    m_ActiveFrameIndex = 0;
    m_Incrementor = 1;
    m_AudioTime = 0.0f;
    // The rate must be positive; 20 frames per second gives 0.05 seconds per frame.
    m_SecondsPerFrame = 1.0f / m_FramesPerSecond;
    ShowFrame();
    object().transform().setLocalScale(platform::Vec3(m_StartingScaleRatio));
    if (auto timer = GameTimer::Instance()) timer->OnDeltaTime.add(this, &WaveEffect::HandleDeltaTime);
    m_AudioVolume = START_VOLUME;
}

void WaveEffect::HandleDeltaTime(float deltaTime) {
    const int before = m_ActiveFrameIndex;
    m_FrameTime += deltaTime;
    // A long step may advance several frames: 0.12 at 0.05 per frame selects twice and keeps 0.02.
    // Only the final frame is shown, with one event.
    while (m_FrameTime >= m_SecondsPerFrame) {
        m_FrameTime -= m_SecondsPerFrame;
        (this->*UpdateFrameSelection)();
    }
    if (m_ActiveFrameIndex != before) {
        ShowFrame();
        OnSpriteChange.raise();
    }
    UpdateSound(deltaTime);
}

void WaveEffect::UpdateSound(float deltaTime) {
    m_AudioTime += deltaTime;
    if (m_AudioTime < AUDIO_RATE) return;
    // One cue at most per call; the remainder carries over to keep the average rate.
    m_AudioTime -= AUDIO_RATE;
    if (PlayerHost* host = PlayerHost::Current())
        host->PlayAudioCueOneShot(AUDIO_CUE, AudioGroup::SFX, m_AudioVolume);
    // Volume runs 0.2, 0.28, 0.36 and so on, reaching the cap of 1 after ten increments.
    m_AudioVolume = std::min(1.0f, m_AudioVolume + VOLUME_INCREMENT);
}

void WaveEffect::SelectLooping() {
    ++m_ActiveFrameIndex;
    if (m_ActiveFrameIndex >= int(m_SpriteList.size())) m_ActiveFrameIndex = 0;
}

void WaveEffect::SelectElastic() {
    const int next = m_ActiveFrameIndex + m_Incrementor;
    if (next < 0 || next >= int(m_SpriteList.size())) {
        // Stepping back at once avoids showing an end frame twice: four sprites run 0, 1, 2, 3, 2,
        // 1, 0, 1.
        m_ActiveFrameIndex -= m_Incrementor;
        m_Incrementor = -m_Incrementor;
    } else {
        m_ActiveFrameIndex = next;
    }
}

void WaveEffect::SelectRandom() {
    const int count = int(m_SpriteList.size());
    if (count < 2) return;
    const int r = platform::random().range(0, count - 1);
    // Draws from the current index upwards shift by one, so the same frame is not picked twice
    // running: at index 2, a draw of 2 becomes 3.
    m_ActiveFrameIndex = r >= m_ActiveFrameIndex ? r + 1 : r;
}

void WaveEffect::ShowFrame() {
    if (!m_Sprite) return;
    const size_t index = size_t(m_ActiveFrameIndex);
    m_Sprite->setSprite(index < m_SpriteList.size() ? m_SpriteList[index] : nullptr);
}

void WaveEffect::Complete() {
    // Unsubscribing first means listeners of OnComplete find the wave already detached from the
    // timer.
    Unsubscribe();
    OnComplete.raise();
}

void WaveEffect::Unsubscribe() {
    if (auto timer = GameTimer::Instance()) timer->OnDeltaTime.remove(this, &WaveEffect::HandleDeltaTime);
}

void WaveEffect::DisposeSelf() {
    Unsubscribe();
    OnSpriteChange.clear();
    AbstractEffect::DisposeSelf();
}

}  // namespace kvo::zeph
