#pragma once
// What the run reaches of the running application: its sounds and music, the dressing of the
// character model and the game-over prompt. The application implements it and installs itself
// with SetCurrent; without one, sounds are silent, dressing completes at once with the model
// unchanged and no prompt opens.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/audio_group.hpp"
#include "run/constants/character_type.hpp"
#include "ui/run/game_over_prompt_data.hpp"

namespace velmo::engine_audio {
class EngineAudioSourceAdapter;
}

namespace kvo::zeph {

class ActorVisual;
class IGameOverPrompt;

class RunHost {
public:
    // How the music pauses and resumes: at once, or fading over a long or a short time.
    enum class MusicPlayMode : int32_t { IMMEDIATE = 0, LONG_FADE_IN = 1, SHORT_FADE_IN = 2 };

    virtual ~RunHost() = default;

    // The installed host, or null.
    static RunHost* Current();
    // Installs the host (null removes it). The caller keeps it alive while installed.
    static void SetCurrent(RunHost* host);

    virtual void PlayAudioCueOneShot(const std::string& cueKey, AudioGroup group, float volume) = 0;
    // A held adapter, or null for an unknown cue.
    virtual velmo::engine_audio::EngineAudioSourceAdapter* AcquireAudioAdapter(const std::string& cueKey,
                                                                               AudioGroup group) = 0;
    virtual void ReleaseAudioAdapter(velmo::engine_audio::EngineAudioSourceAdapter* adapter) = 0;

    virtual void ApplySkin(ActorVisual* characterVisual, const std::string& skinID,
                           std::function<void()> onCompleteCallback) = 0;
    virtual void ApplyEquippedHat(ActorVisual* characterVisual, CharacterType character, bool forceDebugHat,
                                  std::function<void()> onCompleteCallback) = 0;
    virtual void ApplyEquippedEffect(ActorVisual* characterVisual, CharacterType character,
                                     std::function<void()> onCompleteCallback) = 0;

    // Loops a music track, fading the last one out and this one in.
    virtual void PlayMusicLoopTrack(const std::string& trackKey, float delaySeconds) = 0;
    // The current track fades to silence and pauses, or resumes and fades back in; nothing
    // without a track.
    virtual void PauseMusicTrack(MusicPlayMode playMode) { (void)playMode; }
    virtual void ResumeMusicTrack(MusicPlayMode playMode) { (void)playMode; }
    // Opens the game-over prompt of the running run; it loads and waits for BeginShowingCards.
    // Null when no prompt can be shown.
    virtual std::shared_ptr<IGameOverPrompt> ShowGameOverPrompt(const GameOverPromptData& data) = 0;

    // Through the installed host; nothing without one.
    static void PlaySFX(const std::string& cueKey);
};

}  // namespace kvo::zeph
