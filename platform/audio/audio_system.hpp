#pragma once
// Advances the enabled sources in creation order at the start of every frame by the unscaled delta, and
// keeps the play log.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_listener.hpp"
#include "platform/core/engine_system.hpp"

namespace platform::audio {

class AudioSource;

enum class AudioLogKind { Play, PlayOnce, Stop, Pause, Resume, End };

struct AudioLogEntry {
    int64_t frame = 0;
    double realTime = 0.0;
    AudioLogKind kind = AudioLogKind::Play;
    std::string object;  // path of the source's object
    std::string clip;    // empty when played without a clip
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool loop = false;
};

class AudioSystem : public EngineSystem {
public:
    void onPhase(Phase phase) override;
    PhaseSet phases() const override { return phaseSet(Phase::FrameBegin); }
    // Stops every source and puts the listener back to its defaults.
    void onApplicationRestart() override;

    AudioListener& listener() { return listener_; }
    const std::vector<AudioSource*>& sources() const { return sources_; }

private:
    friend class AudioSource;
    friend class AudioControl;
    void add(AudioSource& s);
    void remove(AudioSource& s);
    // Lists a source of sources_ that sounds for advancing.
    void wake(AudioSource& s);
    void record(AudioLogEntry entry) { log_.push_back(std::move(entry)); }

    std::vector<AudioSource*> sources_;  // by creation id
    // By creation id: the sources advancing has work for (all that sound, and some that stopped since).
    std::vector<AudioSource*> sounding_;
    std::vector<AudioLogEntry> log_;
    AudioListener listener_;
};

AudioSystem& system();
// Null when no engine or no audio system exists.
AudioSystem* findSystem();
AudioListener& listener();

}  // namespace platform::audio
