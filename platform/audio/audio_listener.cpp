#include "platform/audio/audio_listener.hpp"

#include <algorithm>
#include <cmath>

namespace platform::audio {

void AudioListener::setVolume(float volume) {
    if (!std::isfinite(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace platform::audio
