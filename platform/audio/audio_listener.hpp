#pragma once
// The global listener: a master volume and a pause that holds every source where it is.
namespace platform::audio {

class AudioListener {
public:
    float volume() const { return volume_; }
    // Clamped to 0..1; a value that is not finite is ignored.
    void setVolume(float volume);
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }

private:
    float volume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace platform::audio
