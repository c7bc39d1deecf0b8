#pragma once
// Picks track indexes of a cue.
#include <cstdint>
#include <vector>

#include "framework/audio/cue_definition.hpp"

namespace velmo::audio {

class ITrackSelectStrategy {
public:
    using Tracks = std::vector<CueDefinition::Track>;

    virtual ~ITrackSelectStrategy() = default;

    virtual bool AreWeightsUsed() const = 0;
    virtual int32_t GetFirstAudioIndex(const Tracks& tracks) = 0;
    virtual int32_t GetNextAudioIndex(int32_t currentIndex, const Tracks& tracks) = 0;
};

}  // namespace velmo::audio
