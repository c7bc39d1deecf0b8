#include "util/music_manager.hpp"

#include <stdexcept>

#include "app/audio_group.hpp"
#include "app/zeph_application.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "platform/core/log.hpp"
#include "platform/tween/tween.hpp"

namespace kvo::zeph {

namespace {
using velmo::engine_audio::EngineAudioSourceAdapter;
using AdapterRef = platform::Ref<EngineAudioSourceAdapter>;

// A linear volume tween of whichever adapter the reference holds when it runs.
platform::tween::Tween VolumeTween(const AdapterRef& adapter, float end, float duration) {
    return platform::tween::to([adapter] { return adapter ? adapter->AudioTransform().LocalVolume() : 0.0f; },
                               [adapter](float volume) {
                                   if (adapter) adapter->AudioTransform().SetLocalVolume(volume);
                               },
                               end, duration)
        .ease(platform::tween::Ease::Linear);
}
}  // namespace

MusicManager::MusicManager() = default;

MusicManager::~MusicManager() = default;

EngineAudioSourceAdapter* MusicManager::CurrentAdapter() const {
    return m_CurrentAdapter.get();
}

float MusicManager::FadeDuration(PlayMode playMode) {
    switch (playMode) {
        case PlayMode::IMMEDIATE:
            return 0.0f;
        case PlayMode::LONG_FADE_IN:
            return LONG_FADE_DURATION;
        case PlayMode::SHORT_FADE_IN:
            return SHORT_FADE_DURATION;
    }
    throw std::invalid_argument("Unknown music play mode " + std::to_string(int32_t(playMode)));
}

void MusicManager::PlayLoopTrack(const std::string& trackKey, PlayMode playMode, float delaySeconds) {
    if (IsDisposed()) return;
    if (trackKey.empty()) throw std::invalid_argument("PlayLoopTrack needs a track key");
    if (trackKey == m_CurrentTrackKey) return;
    const float fade = FadeDuration(playMode);
    m_Sequence.kill();
    // A track still fading out from an earlier switch stops now.
    ReleaseOutgoing();
    m_OutgoingAdapter = m_CurrentAdapter;
    m_CurrentAdapter = AdapterRef();
    m_CurrentTrackKey = trackKey;

    m_Sequence = platform::tween::sequence();
    // Dies with this manager.
    m_Sequence.target(this);
    if (m_OutgoingAdapter && fade > 0.0f) m_Sequence.append(VolumeTween(m_OutgoingAdapter, 0.0f, fade));
    m_Sequence.appendCallback([this] { ReleaseOutgoing(); });
    if (delaySeconds > 0.0f) m_Sequence.appendInterval(delaySeconds);
    m_Sequence.appendCallback([this, trackKey, fade] { StartTrack(trackKey, fade > 0.0f); });
    if (fade > 0.0f) {
        // Reads the adapter through this manager when the fade starts, after StartTrack.
        m_Sequence.append(
            platform::tween::to(
                [this] { return m_CurrentAdapter ? m_CurrentAdapter->AudioTransform().LocalVolume() : 0.0f; },
                [this](float volume) {
                    if (m_CurrentAdapter) m_CurrentAdapter->AudioTransform().SetLocalVolume(volume);
                },
                1.0f, fade)
                .ease(platform::tween::Ease::Linear));
    }
}

void MusicManager::StartTrack(const std::string& trackKey, bool fadeIn) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) {
        platform::log::warning("[MusicManager] - No application to play " + trackKey + " with");
        return;
    }
    EngineAudioSourceAdapter* adapter = app->AcquireAudioAdapter(trackKey, AudioGroup::Music);
    if (!adapter) return;
    m_CurrentAdapter = AdapterRef(adapter);
    adapter->AudioTransform().SetLocalVolume(fadeIn ? 0.0f : 1.0f);
    adapter->Play(velmo::audio::AbstractAudioSourceAdapter::LOOP_INFINITE, 0.0f);
}

void MusicManager::ReleaseOutgoing() {
    Release(m_OutgoingAdapter);
}

void MusicManager::Release(AdapterRef& adapter) {
    if (!adapter) {
        adapter = AdapterRef();
        return;
    }
    EngineAudioSourceAdapter* released = adapter.get();
    adapter = AdapterRef();
    released->StopImmediate();
    if (ZEPHApplication* app = ZEPHApplication::Instance()) app->ReleaseAudioAdapter(released);
}

void MusicManager::DisposeSelf() {
    m_Sequence.kill();
    ReleaseOutgoing();
    Release(m_CurrentAdapter);
    m_CurrentTrackKey.clear();
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
