#pragma once
// A trail: the world positions it passes through, readable and writable.
#include <vector>

#include "platform/render/renderer.hpp"

namespace platform::render {

class TrailRenderer : public Renderer {
public:
    int positionCount() const { return int(positions_.size()); }
    const std::vector<Vec3>& positions() const { return positions_; }
    void setPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    void addPosition(Vec3 p) { positions_.push_back(p); }
    void clear() { positions_.clear(); }
    float time() const { return time_; }
    void setTime(float seconds) { time_ = seconds; }
    bool emitting() const { return emitting_; }
    void setEmitting(bool on) { emitting_ = on; }

private:
    std::vector<Vec3> positions_;
    float time_ = 5.0f;
    bool emitting_ = true;
};

}  // namespace platform::render
