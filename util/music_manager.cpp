/*
 * Turns each play, pause or resume request into a tween sequence whose callbacks and fades act on
 * the current track. PlayTrack decides how the old track leaves, and SetCurrentTrack acquires an
 * adapter, starts the cue and listens for its end. Both a natural end and a stop arrive at
 * OnCurrentTrackComplete, which clears the current track if it is the one that ended and passes it
 * to Release. A stopped track waits in m_StoppingTracks until its stop event comes, so an old cue
 * may still be sounding while a new one is current.
 */
#include "util/music_manager.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/audio_group.hpp"
#include "app/zeph_application.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"
#include "platform/tween/tween.hpp"

namespace kvo::zeph {

using velmo::engine_audio::EngineAudioSourceAdapter;

MusicManager::MusicManager() = default;

MusicManager::~MusicManager() = default;

// Null also when a track is set but its reference no longer yields an adapter; PlayTrack then
// proceeds as from silence.
EngineAudioSourceAdapter* MusicManager::CurrentAdapter() const {
    return m_CurrentTrack ? m_CurrentTrack->Adapter.get() : nullptr;
}

float MusicManager::FadeDuration(PlayMode playMode) {
    switch (playMode) {
        case PlayMode::IMMEDIATE:
            return 0.0f;
        case PlayMode::LONG_FADE_IN:
            return FADE_DURATION_LONG;
        default:
            return FADE_DURATION_SHORT;
    }
}

void MusicManager::PlayLoopTrack(const std::string& trackKey, PlayMode playMode, float delay) {
    PlayTrack(trackKey, playMode, true, delay, nullptr);
}

void MusicManager::PlayOneShotTrack(const std::string& trackKey, PlayMode playMode, float delay,
                                    std::function<void()> onTrackComplete) {
    PlayTrack(trackKey, playMode, false, delay, std::move(onTrackComplete));
}

platform::tween::Sequence MusicManager::NewSequence() {
    // Killing the previous sequence drops the steps it has not reached, so a track change still
    // waiting there does not happen.
    m_PlaySequence.kill();
    m_PlaySequence = platform::tween::sequence();
    // Dies with this manager.
    m_PlaySequence.target(this).update(platform::tween::UpdateType::Fixed, true).onComplete([this] {
        OnPlayComplete();
    });
    return m_PlaySequence;
}

// Without a current adapter the getter reads 0 and the setter does nothing, so a fade whose track
// ends midway runs on without effect.
platform::tween::Tween MusicManager::FadeCurrent(float end, float duration) {
    // Reads the track that is current when the fade runs.
    return platform::tween::to(
               [this] {
                   EngineAudioSourceAdapter* adapter = CurrentAdapter();
                   return adapter ? adapter->AudioTransform().LocalVolume() : 0.0f;
               },
               [this](float volume) {
                   if (EngineAudioSourceAdapter* adapter = CurrentAdapter())
                       adapter->AudioTransform().SetLocalVolume(volume);
               },
               end, duration)
        .ease(platform::tween::Ease::Linear);
}

void MusicManager::PlayTrack(const std::string& trackKey, PlayMode playMode, bool loop, float delay,
                             std::function<void()> onTrackComplete) {
    if (IsDisposed()) return;
    if (trackKey.empty()) throw std::invalid_argument("A music track needs a cue key");
    // Tested before NewSequence, so repeating the current key leaves a running fade undisturbed.
    if (CurrentAdapter() && m_CurrentTrackKey == trackKey) return;
    platform::tween::Sequence sequence = NewSequence();
    if (playMode == PlayMode::IMMEDIATE) {
        // Remembers the track that was current at the request. If it ends during the delay, its
        // Released flag makes StopTrack skip it.
        TrackPtr old = CurrentAdapter() ? m_CurrentTrack : nullptr;
        // Even a cut goes through the sequence, so that the delay can postpone it.
        sequence.insertCallback(0.0f, [this, old, trackKey, loop, onTrackComplete] {
            if (old) StopTrack(old);
            SetCurrentTrack(trackKey, 1.0f, loop, onTrackComplete);
        });
    } else {
        const float duration = FadeDuration(playMode);
        if (CurrentAdapter()) {
            // A switch takes two fades of equal length: LONG_FADE_IN spends 5 seconds on the old
            // track and 5 on the new one, after the delay. The new track starts at volume 0
            // between them.
            sequence.append(FadeCurrent(0.0f, duration));
            sequence.appendCallback([this, trackKey, loop, onTrackComplete] {
                if (CurrentAdapter()) StopTrack(m_CurrentTrack);
                SetCurrentTrack(trackKey, 0.0f, loop, onTrackComplete);
            });
        } else {
            // From silence the track starts at once; the delay only postpones its fade-in.
            SetCurrentTrack(trackKey, 0.0f, loop, onTrackComplete);
        }
        // Shared by both branches. The fade looks up the track while it runs, so after a switch it
        // raises the new track and not the one faded out above.
        sequence.append(FadeCurrent(1.0f, duration));
    }
    sequence.delay(delay);
}

void MusicManager::SetCurrentTrack(const std::string& trackKey, float volume, bool loop,
                                   std::function<void()> onTrackComplete) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    EngineAudioSourceAdapter* adapter = app ? app->AcquireAudioAdapter(trackKey, AudioGroup::Music) : nullptr;
    // The application has logged an unknown cue.
    if (!adapter) return;
    auto track = std::make_shared<Track>();
    track->Adapter = adapter;
    m_CurrentTrack = track;
    m_CurrentTrackKey = trackKey;
    adapter->Play(loop ? velmo::audio::AbstractAudioSourceAdapter::LOOP_INFINITE : 1, 0.0f);
    adapter->AudioTransform().SetLocalVolume(volume);
    // A stop or the end gives the adapter back first; the caller's callback runs after that.
    // Released, the adapter has no listeners left, so the callback runs once.
    for (platform::Event<>* event : {&adapter->OnPlaybackComplete, &adapter->OnPlaybackStopped}) {
        // The captured track tells the handler which acquisition ended, even when another one has
        // become current by then.
        event->add([this, track] { OnCurrentTrackComplete(track); }, this);
        if (onTrackComplete) event->add(onTrackComplete);
    }
}

void MusicManager::StopTrack(const TrackPtr& track) {
    EngineAudioSourceAdapter* adapter = track->Adapter.get();
    if (!adapter || track->Released) return;
    if (!adapter->IsPlaying() && !adapter->IsPaused()) {
        // Nothing to stop, so no stop event will give it back.
        OnCurrentTrackComplete(track);
        return;
    }
    // Listed before Stop is called, because a stop event raised during that call removes the entry
    // through Release; adding it afterwards would leave a finished track in the list.
    m_StoppingTracks.push_back(track);
    adapter->Stop();
}

void MusicManager::OnPlayComplete() {
    m_PlaySequence = platform::tween::Sequence();
}

void MusicManager::OnCurrentTrackComplete(const TrackPtr& track) {
    // A replaced track can report its stop after its successor has started; the comparison keeps
    // that late event from clearing the new track and its key.
    if (m_CurrentTrack == track) {
        m_CurrentTrack.reset();
        m_CurrentTrackKey.clear();
    }
    Release(track);
}

void MusicManager::Release(const TrackPtr& track) {
    std::erase(m_StoppingTracks, track);
    if (track->Released) return;
    // Marked before the adapter is handed back, so a nested call for the same track returns early
    // and does not release the adapter twice.
    track->Released = true;
    if (ZEPHApplication* app = ZEPHApplication::Instance()) app->ReleaseAudioAdapter(track->Adapter.get());
}

void MusicManager::PauseTrack(PlayMode playMode) {
    if (IsDisposed() || !CurrentAdapter()) return;
    platform::tween::Sequence sequence = NewSequence();
    if (playMode != PlayMode::IMMEDIATE) sequence.append(FadeCurrent(0.0f, FadeDuration(playMode)));
    platform::Ref<EngineAudioSourceAdapter> adapter(CurrentAdapter());
    // Appended behind the fade, so the cue keeps playing while its volume falls.
    sequence.appendCallback([adapter] {
        if (adapter) adapter->Pause();
    });
}

void MusicManager::ResumeTrack(PlayMode playMode) {
    if (IsDisposed() || !CurrentAdapter()) return;
    platform::tween::Sequence sequence = NewSequence();
    platform::Ref<EngineAudioSourceAdapter> adapter(CurrentAdapter());
    // Playback resumes before the fade begins, so the rise in volume can be heard.
    sequence.appendCallback([adapter] {
        if (adapter) adapter->Resume();
    });
    if (playMode != PlayMode::IMMEDIATE) sequence.append(FadeCurrent(1.0f, FadeDuration(playMode)));
}

void MusicManager::DisposeSelf() {
    m_PlaySequence.kill();
    m_PlaySequence = platform::tween::Sequence();
    // Takes the tracks out of the members first: the list then covers those still stopping as well
    // as the current one.
    std::vector<TrackPtr> tracks = std::move(m_StoppingTracks);
    if (m_CurrentTrack) tracks.push_back(std::move(m_CurrentTrack));
    m_CurrentTrack.reset();
    m_CurrentTrackKey.clear();
    for (const TrackPtr& track : tracks) {
        if (track->Released) continue;
        track->Released = true;
        if (EngineAudioSourceAdapter* adapter = track->Adapter.get()) {
            // Listeners are removed before the stop, so neither this manager's handlers nor a
            // caller's onTrackComplete runs during disposal.
            adapter->RemoveAllListeners();
            // A plain Stop may let the cue fade out; the adapter goes back on the next line and so
            // has to be silent now.
            adapter->StopImmediate();
            if (ZEPHApplication* app = ZEPHApplication::Instance()) app->ReleaseAudioAdapter(adapter);
        }
    }
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
