#pragma once
// A sound source: plays its clip (and one-shots over it) on unscaled time. No sound is made; playback
// is state, advanced at the start of each frame, and every play, stop, pause, resume and natural end is
// written to the play log.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/component.hpp"

namespace platform::audio {

class AudioSource final : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<const AudioClip> clip)
        : clipLength_(clip ? clip->length() : 0.0f), clip_(std::move(clip)) {}
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A different clip stops the source.
    void setClip(std::shared_ptr<const AudioClip> clip);

    float volume() const { return volume_; }
    // Clamped to 0..1; a value that is not finite is ignored with a warning.
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    // Playback runs at |pitch|; a value that is not finite is ignored with a warning.
    void setPitch(float pitch);
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }
    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    bool playOnStart() const { return playOnStart_; }
    void setPlayOnStart(bool on) { playOnStart_ = on; }
    // Stored only; empty means none.
    const std::string& outputGroup() const { return outputGroup_; }
    void setOutputGroup(std::string group) { outputGroup_ = std::move(group); }

    // From the current time; a playing or paused source starts over. Without a clip nothing plays.
    void play();
    // Plays `clip` once over whatever plays, at volume × volumeScale (clamped to 0..1).
    void playOnce(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Stops the clip and the one-shots; the time returns to 0.
    void stop();
    void pause();
    void resume();
    // True while the clip or a one-shot plays (not while paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }

    float time() const { return float(time_); }
    // Only with a clip; clamped to [0, length).
    void setTime(float seconds);

    // Moves playback on by dt × |pitch|; the audio system calls it in phase 0 with the unscaled delta.
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;
    void onStart() override;

private:
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        double time = 0.0;
        float volumeScale = 1.0f;
        float length = 0.0f;  // the clip's
    };
    friend class AudioSystem;
    // The clip or a one-shot plays or is paused: advancing has work to do.
    bool sounds() const { return active_ || !oneShots_.empty(); }
    // Puts the source on the system's list of sources to advance.
    void wake();
    void warn(const std::string& text) const;
    void record(AudioLogKind kind, const AudioClip* clip, float volume, bool loop) const;

    float volume_ = 1.0f;
    bool mute_ = false;
    bool playOnStart_ = false;
    // What advancing, isPlaying and the audio system's pass read, together after the component's
    // own fields, so that a source's frame touches one line of it.
    bool active_ = false;  // the clip plays or is paused
    bool paused_ = false;
    bool loop_ = false;
    bool listed_ = false;  // on the audio system's list of sources to advance
    float pitch_ = 1.0f;
    float clipLength_ = 0.0f;  // clip_'s length (0 without one)
    double time_ = 0.0;
    std::vector<OneShot> oneShots_;
    std::shared_ptr<const AudioClip> clip_;
    std::string outputGroup_;
};

}  // namespace platform::audio
