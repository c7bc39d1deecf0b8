#include "platform/audio/audio_control.hpp"

namespace platform::audio {

const std::vector<AudioLogEntry>& AudioControl::log() {
    return system().log_;
}

void AudioControl::clearLog() {
    system().log_.clear();
}

}  // namespace platform::audio
