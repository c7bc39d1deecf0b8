#pragma once
// A new loop pass moves to the next track of the track rule.
#include "framework/audio/i_loop_strategy.hpp"

namespace velmo::audio {

class LoopChangeTrackStrategy : public ILoopStrategy {
public:
    bool WillGetNewTrack() const override { return true; }
};

}  // namespace velmo::audio
