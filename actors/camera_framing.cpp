/*
 * Computes a camera point by tilting the line from rig to look point upward, stepping offsetY
 * along the tilted line, and then backing away from the look point by offsetZ. The calculation is
 * written twice, in SSE2 lanes and in plain Vec3 arithmetic, and the build picks one. A change to
 * either needs the same change, in the same order of operations, in the other. Neither version
 * keeps state.
 */
#include "actors/camera_framing.hpp"

#include <algorithm>
#include <cmath>

#include "platform/math/math_util.hpp"
#include "platform/math/vec3_lanes.hpp"

namespace kvo::zeph {

#if defined(__SSE2__)

namespace {

namespace lanes = platform::vec3_lanes;

__m128 Splat(float s) {
    return _mm_set1_ps(s);
}

// platform::magnitude: sqrt((x·x + y·y) + z·z).
float Length(__m128 v) {
    return _mm_cvtss_f32(_mm_sqrt_ss(lanes::selfDot(v)));
}

// platform::dot(a, b) as (x + y) + z of the products.
float Dot(__m128 a, __m128 b) {
    // The shuffle brings y and the movehl brings z down to the lowest lane, where the sum is
    // formed. The fourth lane is never added.
    const __m128 p = _mm_mul_ps(a, b);
    return _mm_cvtss_f32(
        _mm_add_ss(_mm_add_ss(p, _mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 1, 1, 1))), _mm_movehl_ps(p, p)));
}

}  // namespace

// The scalar Vec3 operations lane by lane, in their order: the bits are theirs.
CameraFraming FrameCamera(platform::Vec3 rigPoint, platform::Vec3 lookPoint, float offsetY, float offsetZ,
                          float minDistance) {
    const __m128 rig = lanes::load(rigPoint);
    const __m128 look = lanes::load(lookPoint);
    __m128 camera = rig;
    const __m128 d = _mm_sub_ps(look, rig);
    const float dLength = Length(d);
    if (dLength >= minDistance) {
        // The clamp keeps acos defined when offsetY exceeds the distance: 8 over 5 becomes 1, an
        // angle of 0.
        const float theta = std::acos(std::clamp(offsetY / dLength, -1.0f, 1.0f));
        const __m128 forward = _mm_div_ps(d, Splat(dLength));
        const __m128 up = _mm_setr_ps(0.0f, 1.0f, 0.0f, 0.0f);
        // Removing the part of up that lies along forward leaves the upward perpendicular. Looking
        // straight up or down leaves almost nothing, so side becomes zero instead of being divided
        // by a tiny length.
        __m128 side = _mm_sub_ps(up, _mm_mul_ps(forward, Splat(Dot(forward, up))));
        const float sideLength = Length(side);
        side = sideLength >= minDistance ? _mm_div_ps(side, Splat(sideLength)) : _mm_setzero_ps();
        __m128 dir =
            _mm_add_ps(_mm_mul_ps(forward, Splat(std::cos(theta))), _mm_mul_ps(side, Splat(std::sin(theta))));
        const float dirLength = Length(dir);
        dir = dirLength >= minDistance ? _mm_div_ps(dir, Splat(dirLength)) : _mm_setzero_ps();
        // For a rig at the origin, look (0, 0, 5) and offsetY 3, dir is (0, 0.8, 0.6) and q is (0,
        // 2.4, 1.8). Then w has length 4, and an offsetZ of 4 doubles it, giving the camera (0,
        // 4.8, -1.4).
        const __m128 q = _mm_add_ps(rig, _mm_mul_ps(dir, Splat(offsetY)));
        const __m128 w = _mm_sub_ps(q, look);
        const float wLength = Length(w);
        if (wLength >= minDistance) camera = _mm_add_ps(look, _mm_mul_ps(w, Splat(1.0f + offsetZ / wLength)));
    }
    return {lanes::store(camera), Length(_mm_sub_ps(look, camera)) >= minDistance};
}

#else

CameraFraming FrameCamera(platform::Vec3 rig, platform::Vec3 look, float offsetY, float offsetZ,
                          float minDistance) {
    platform::Vec3 cameraPoint = rig;
    const platform::Vec3 d = look - rig;
    const float dLength = platform::magnitude(d);
    if (dLength >= minDistance) {
        const float theta = std::acos(std::clamp(offsetY / dLength, -1.0f, 1.0f));
        const platform::Vec3 forward = d / dLength;
        const platform::Vec3 up(0.0f, 1.0f, 0.0f);
        platform::Vec3 side = up - forward * platform::dot(forward, up);
        const float sideLength = platform::magnitude(side);
        side = sideLength >= minDistance ? side / sideLength : platform::Vec3(0.0f);
        platform::Vec3 dir = forward * std::cos(theta) + side * std::sin(theta);
        const float dirLength = platform::magnitude(dir);
        dir = dirLength >= minDistance ? dir / dirLength : platform::Vec3(0.0f);
        const platform::Vec3 q = rig + dir * offsetY;
        const platform::Vec3 w = q - look;
        const float wLength = platform::magnitude(w);
        if (wLength >= minDistance) cameraPoint = look + w * (1.0f + offsetZ / wLength);
    }
    // Measured from the final camera point, since a negative offsetZ can bring it onto the look
    // point: w of length 4 with offsetZ -4 gives a factor of 0.
    return {cameraPoint, platform::magnitude(look - cameraPoint) >= minDistance};
}

#endif

}  // namespace kvo::zeph
