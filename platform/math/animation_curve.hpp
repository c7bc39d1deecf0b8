#pragma once
// A curve of Hermite keys: value and slopes (in and out) at each key time.
#include <vector>

namespace platform {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key (value per unit of time)
    float outTangent = 0.0f;  // slope leaving the key

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float in, float out)
        : time(time_), value(value_), inTangent(in), outTangent(out) {}

    friend constexpr bool operator==(const Keyframe&, const Keyframe&) = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time (stable, so keys with equal times keep their order); keys
    // whose time is not finite are dropped.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight line from (t0, v0) to (t1, v1); one key at (t0, v0) when t0 == t1.
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends (a smooth S); one key at (t0, v0) when t0 == t1.
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);

    const std::vector<Keyframe>& keys() const { return keys_; }
    int size() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }

    // Inserts in time order and returns the key's index; -1 (nothing added) when a key
    // already has that time or the time is not finite.
    int addKey(const Keyframe& key);

    // 0 with no keys, the key's value with one key. Outside the key range the value of the
    // first or last key. Between keys, cubic Hermite; a non-finite tangent on either side
    // of a segment makes it a step holding the left key's value. NaN t gives the first value.
    float evaluate(float t) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace platform
