#pragma once
// What the run's actors reach of the running application: its sounds and the dressing of the
// character model. The application implements it and installs itself with SetCurrent; without
// one, sounds are silent and dressing completes at once with the model unchanged.
#include <functional>
#include <string>

#include "app/audio_group.hpp"
#include "run/constants/character_type.hpp"

namespace velmo::engine_audio {
class EngineAudioSourceAdapter;
}

namespace kvo::zeph {

class ActorVisual;

class RunHost {
public:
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

    // Through the installed host; nothing without one.
    static void PlaySFX(const std::string& cueKey);
};

}  // namespace kvo::zeph
