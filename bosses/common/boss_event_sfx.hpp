#pragma once
// Base of the boss models' event sounds: the body clips name a method, the component plays that
// method's cue. Jump cues stay silent while the boss enters play, land cues while it leaves; a
// world may hold one looping source, given back on disposal.
#include <optional>
#include <string>
#include <vector>

#include "app/audio_group.hpp"
#include "framework/core/v_behaviour.hpp"
#include "run/sessions/boss_state.hpp"

namespace velmo::engine_audio {
class EngineAudioSourceAdapter;
}

namespace kvo::zeph {

class BossEventSFX : public velmo::VBehaviour {
public:
    enum class Guard { NONE, JUMP, LAND };

    // One method of a world's table: its cues (played together) in one group.
    struct OneShot {
        const char* Method;
        std::vector<const char*> Cues;
        AudioGroup Group;
        Guard When = Guard::NONE;
    };

    // Every cue of the four worlds, their loops included, each once.
    static const std::vector<std::string>& AudioCueKeys();

    void onAnimationEvent(const platform::anim::AnimationEvent& event) override;
    // Runs the named method; false when the component has none of that name.
    virtual bool Invoke(const std::string& method);

    // The held looping source, or null.
    velmo::engine_audio::EngineAudioSourceAdapter* HeldSource() const { return m_HeldSource; }

protected:
    virtual const std::vector<OneShot>& OneShots() const = 0;

    static void PlayCue(const std::string& cue, AudioGroup group);
    // The run's boss state, or none outside a run.
    static std::optional<BossState> RunBossState();
    // Takes the loop in the Boss group, starts it looping and pauses it at once.
    void StartPausedLoop(const char* cue, bool silent);
    // The world's resume and pause events of its held loop: resume unless it plays, pause when
    // allowed. False for any other method.
    bool InvokeHeldLoop(const std::string& method, const char* resumeMethod, const char* pauseMethod,
                        bool mayPause = true);
    void ReleaseHeldSource();
    void DisposeSelf() override;

    velmo::engine_audio::EngineAudioSourceAdapter* m_HeldSource = nullptr;
};

}  // namespace kvo::zeph
