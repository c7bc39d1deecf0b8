#pragma once
// Test access to the play log.
#include <vector>

#include "platform/audio/audio_system.hpp"

namespace platform::audio {

class AudioControl {
public:
    static const std::vector<AudioLogEntry>& log();
    static void clearLog();
};

}  // namespace platform::audio
