#pragma once
// Says whether a new loop pass takes a new track.
namespace velmo::audio {

class ILoopStrategy {
public:
    virtual ~ILoopStrategy() = default;
    virtual bool WillGetNewTrack() const = 0;
};

}  // namespace velmo::audio
