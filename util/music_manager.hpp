#pragma once
// The game's music player: one looping music track at a time on an adapter taken from the
// application's audio pool. A new track replaces the old one with a cut or a fade-out of the old
// track followed by a fade-in of the new one; a request kills the switch still running.
#include <cstdint>
#include <string>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace velmo::engine_audio {
class EngineAudioSourceAdapter;
}

namespace kvo::zeph {

class MusicManager : public velmo::VAbstractDisposable {
public:
    enum class PlayMode : int32_t { IMMEDIATE = 0, LONG_FADE_IN = 1, SHORT_FADE_IN = 2 };

    static constexpr float LONG_FADE_DURATION = 5.0f;
    static constexpr float SHORT_FADE_DURATION = 0.7f;

    // Idle: no track.
    MusicManager();
    ~MusicManager() override;

    // Plays the music cue under trackKey in an endless loop, after delaySeconds; the same key as
    // the current track is ignored. An empty key is refused.
    void PlayLoopTrack(const std::string& trackKey, PlayMode playMode, float delaySeconds);

    // The requested track (empty when idle) and the adapter playing it (null until it starts).
    const std::string& CurrentTrackKey() const { return m_CurrentTrackKey; }
    velmo::engine_audio::EngineAudioSourceAdapter* CurrentAdapter() const;

    // Fade length of each half of a switch; none for IMMEDIATE.
    static float FadeDuration(PlayMode playMode);

protected:
    void DisposeSelf() override;

private:
    void StartTrack(const std::string& trackKey, bool fadeIn);
    void ReleaseOutgoing();
    static void Release(platform::Ref<velmo::engine_audio::EngineAudioSourceAdapter>& adapter);

    std::string m_CurrentTrackKey;
    platform::Ref<velmo::engine_audio::EngineAudioSourceAdapter> m_CurrentAdapter;
    platform::Ref<velmo::engine_audio::EngineAudioSourceAdapter> m_OutgoingAdapter;
    platform::tween::Sequence m_Sequence;
};

}  // namespace kvo::zeph
