#pragma once
// A new loop pass keeps the current track.
#include "framework/audio/i_loop_strategy.hpp"

namespace velmo::audio {

class LoopMaintainTrackStrategy : public ILoopStrategy {
public:
    bool WillGetNewTrack() const override { return false; }
};

}  // namespace velmo::audio
