#pragma once
// The game's music player: one track at a time on an adapter taken from the application's audio
// pool. A new track replaces the old one with a cut, or with a fade-out of the old track followed
// by a fade-in of the new one; one-shot tracks report their end; the current track pauses and
// resumes with or without a fade. Every request runs as one fixed-step, unscaled tween sequence
// and kills the one still running. Every adapter goes back to the pool once it has stopped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/tween.hpp"

namespace velmo::engine_audio {
class EngineAudioSourceAdapter;
}

namespace kvo::zeph {

class MusicManager : public velmo::VAbstractDisposable {
public:
    // Values other than IMMEDIATE and LONG_FADE_IN fade as SHORT_FADE_IN.
    enum class PlayMode : int32_t { IMMEDIATE = 0, LONG_FADE_IN = 1, SHORT_FADE_IN = 2 };

    static constexpr float FADE_DURATION_LONG = 5.0f;
    static constexpr float FADE_DURATION_SHORT = 0.7f;

    // Idle: no track.
    MusicManager();
    ~MusicManager() override;

    // Plays the cue in an endless loop, after `delay` seconds; the key of the current track is
    // ignored. An empty key is refused.
    void PlayLoopTrack(const std::string& trackKey, PlayMode playMode = PlayMode::IMMEDIATE,
                       float delay = 0.0f);
    // Plays the cue once; onTrackComplete (may be empty) runs once when it ends or is stopped,
    // after the manager has given its adapter back.
    void PlayOneShotTrack(const std::string& trackKey, PlayMode playMode = PlayMode::IMMEDIATE,
                          float delay = 0.0f, std::function<void()> onTrackComplete = nullptr);
    // Pauses the current track, after a fade to silence for a fade mode.
    void PauseTrack(PlayMode playMode = PlayMode::IMMEDIATE);
    // Resumes the current track, then fades it to full volume for a fade mode; IMMEDIATE leaves
    // the volume where it is.
    void ResumeTrack(PlayMode playMode = PlayMode::IMMEDIATE);

    // The current track's key (empty when idle) and its adapter (null when idle).
    const std::string& CurrentTrackKey() const { return m_CurrentTrackKey; }
    velmo::engine_audio::EngineAudioSourceAdapter* CurrentAdapter() const;

    // Fade length of each half of a switch; none for IMMEDIATE.
    static float FadeDuration(PlayMode playMode);

protected:
    // Kills the running sequence, stops every adapter and gives it back to the pool.
    void DisposeSelf() override;

private:
    // One acquisition of an adapter; given back to the pool once.
    struct Track {
        platform::Ref<velmo::engine_audio::EngineAudioSourceAdapter> Adapter;
        bool Released = false;
    };
    using TrackPtr = std::shared_ptr<Track>;

    void PlayTrack(const std::string& trackKey, PlayMode playMode, bool loop, float delay,
                   std::function<void()> onTrackComplete);
    void SetCurrentTrack(const std::string& trackKey, float volume, bool loop,
                         std::function<void()> onTrackComplete);
    void StopTrack(const TrackPtr& track);
    void OnPlayComplete();
    void OnCurrentTrackComplete(const TrackPtr& track);
    void Release(const TrackPtr& track);
    platform::tween::Sequence NewSequence();
    platform::tween::Tween FadeCurrent(float end, float duration);

    platform::tween::Sequence m_PlaySequence;
    TrackPtr m_CurrentTrack;
    std::string m_CurrentTrackKey;
    // Stopped tracks whose cue is still fading them out.
    std::vector<TrackPtr> m_StoppingTracks;
};

}  // namespace kvo::zeph
