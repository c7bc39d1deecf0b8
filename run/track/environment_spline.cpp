#include "run/track/environment_spline.hpp"

#include <bit>
#include <cmath>
#include <cstddef>
#include <stdexcept>

#include "platform/math/math_util.hpp"
#include "platform/math/rotation.hpp"
#include "platform/math/vec3_lanes.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kvo::zeph {

using platform::Vec3;
using platform::Vec4;

namespace {
#if defined(__SSE2__)
__m128 Lanes(const Vec4& v) {
    return _mm_load_ps(&v.x);
}

#endif

// EnvironmentSpline::PartRemainder(virtualZ, part, quotient), small enough for a sample to inline.
inline float RemainderGivenQuotient(float virtualZ, float part, float quotient) {
    // Below 2^22 the float quotient is off the exact one by under a quarter; below one part (or
    // where it rounded up to one) and for any other input the general form answers.
    if (!(part > 0.0f) || !(quotient >= 1.0f && quotient < 4194304.0f) || !(virtualZ >= part))
        return EnvironmentSpline::PartRemainder(virtualZ, part);
    const double y = part;
    double r = double(virtualZ) - std::floor(double(quotient)) * y;
    if (r < 0.0)
        r += y;
    else if (r >= y)
        r -= y;
    return float(r);
}

// RemainderGivenQuotient given also the quotient's floor, for a quotient from 0 to below 2^31.
inline float RemainderGivenFloor(float virtualZ, float part, float quotient, int floorQuotient) {
    if (!(part > 0.0f) || !(quotient >= 1.0f && quotient < 4194304.0f) || !(virtualZ >= part))
        return EnvironmentSpline::PartRemainder(virtualZ, part);
    const double y = part;
    double r = double(virtualZ) - double(floorQuotient) * y;
    if (r < 0.0)
        r += y;
    else if (r >= y)
        r -= y;
    return float(r);
}
}  // namespace

EnvironmentSpline::EnvironmentSpline(float lengthPerPart, float maxLength)
    : m_LengthPerPart(lengthPerPart), m_MaxLength(maxLength) {
    if (!(lengthPerPart > 0.0f) || !std::isfinite(lengthPerPart)) {
        throw std::invalid_argument("[EnvironmentSpline] - The length per part must be a positive number");
    }
    m_Points.push_back(Vec3(0.0f));
    RecalculateLength();
}

const Vec3& EnvironmentSpline::LastPoint() const {
    return m_PendingPoints.empty() ? m_Points.back() : m_PendingPoints.back();
}

void EnvironmentSpline::QueuePendingPoint(Vec3 point) {
    m_Direction = platform::normalized(point - LastPoint());
    m_PendingPoints.push_back(point);
}

void EnvironmentSpline::AddQueuedPendingPoint() {
    if (m_PendingPoints.empty()) {
        throw std::logic_error("[EnvironmentSpline] - AddQueuedPendingPoint called without a pending point");
    }
    const Vec3 point = m_PendingPoints.front();
    m_PendingPoints.pop_front();
    AddPoint(point);
}

void EnvironmentSpline::AddPoint(Vec3 point) {
    if (m_MaxLength < m_Length + m_LengthPerPart) {
        m_Points.erase(m_Points.begin());
        // Segment k + 1 becomes segment k over the same four points.
        if (!m_Terms.empty()) m_Terms.erase(m_Terms.begin());
    }
    // The segments that read the old last point, or past it (clamped to it), read the new one.
    const size_t oldLast = m_Points.size() - 1;
    m_Points.push_back(point);
    ForgetTermsFrom(oldLast >= 3 ? oldLast - 3 : 0);
    RecalculateLength();
    ++m_Version;
}

void EnvironmentSpline::OffsetPoints(Vec3 offset) {
    for (Vec3& p : m_Points) p += offset;
    for (Vec3& p : m_PendingPoints) p += offset;
    ForgetTermsFrom(0);
    ++m_Version;
}

void EnvironmentSpline::ForgetTermsFrom(size_t first) const {
    for (size_t i = first; i < m_Terms.size(); ++i) m_Terms[i].A.w = 0.0f;
}

const EnvironmentSpline::SegmentTerms& EnvironmentSpline::WorkOutTerms(size_t index) const {
    if (index >= m_Terms.size()) m_Terms.resize(index + 1);
    SegmentTerms& terms = m_Terms[index];
    const Vec3& p0 = PointAt(index);
    const Vec3& p1 = PointAt(index + 1);
    const Vec3& p2 = PointAt(index + 2);
    const Vec3& p3 = PointAt(index + 3);
    const Vec3 b = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
    const Vec3 c = -p0 + 3.0f * p1 - 3.0f * p2 + p3;
    terms.TwoP1 = Vec4(2.0f * p1, 0.0f);
    terms.A = Vec4(p2 - p0, 1.0f);
    terms.B = Vec4(b, 0.0f);
    terms.C = Vec4(c, 0.0f);
    return terms;
}

void EnvironmentSpline::RecalculateLength() {
    m_Length = m_LengthPerPart * float(m_Points.size() - 1);
    m_UsableLength = m_LengthPerPart * (float(m_Points.size()) - 5.0f);
    m_MaxVirtualZAllowed = m_LengthPerPart + m_UsableLength;
    const size_t count = m_Points.size();
    m_LastSegment = count >= 4 ? int(count - 4) : 0;
    m_SegmentsEnd = float(m_LastSegment + 1);
}

float EnvironmentSpline::PartRemainder(float virtualZ, float part) {
    // Below one part (either zero too) the remainder is the value itself.
    if (std::fabs(virtualZ) < part) return virtualZ;
    // x − n·y in double is exact while n stays below 2^29 (a 24-bit y times n fits 53 bits), and
    // the true remainder is a float; the quotient's rounding can put n one off, mended after.
    if (!std::isfinite(virtualZ) || !(std::fabs(virtualZ) < part * 536870912.0f))
        return std::fmod(virtualZ, part);
    const double x = std::fabs(double(virtualZ));
    const double y = part;
    double r = x - std::trunc(x / y) * y;
    if (r < 0.0)
        r += y;
    else if (r >= y)
        r -= y;
    const float remainder = float(r);
    return virtualZ < 0.0f ? -remainder : remainder;
}

float EnvironmentSpline::PartRemainder(float virtualZ, float part, float quotient) {
    return RemainderGivenQuotient(virtualZ, part, quotient);
}

const Vec3& EnvironmentSpline::PointAt(size_t index) const {
    return m_Points[index < m_Points.size() ? index : m_Points.size() - 1];
}

// Inline: every sample starts here.
[[gnu::always_inline]] inline const EnvironmentSpline::SegmentTerms& EnvironmentSpline::TermsAt(
    float virtualZ, float& t) const {
    const float part = m_LengthPerPart;
    const float parts = virtualZ / part;

    int i = 0;
    if (!(parts >= 0.0f)) {
        // Before the first segment (or not a number): its start.
        i = 0;
        t = 0.0f;
    } else if (parts >= m_SegmentsEnd) {
        // Past the last segment: its end.
        i = m_LastSegment;
        t = 1.0f;
    } else {
        // Not negative and below the segment count: truncation is the floor.
        i = int(parts);
        t = RemainderGivenFloor(virtualZ, part, parts, i) / part;
        if (virtualZ == m_Length) {
            i -= 1;
            t = 1.0f;
        }
        if (i < 0) i = 0;
    }

    const size_t index = size_t(i);
    return index < m_Terms.size() && m_Terms[index].Valid() ? m_Terms[index] : WorkOutTerms(index);
}

#if defined(__SSE2__)
namespace {
// The pose of a segment's curve at t, lane by lane the same operations in the same order as the
// scalar form in GetOrientation. The direction's w lane is cleared.
struct PoseLanes {
    __m128 Position;
    __m128 Direction;
    __m128 Right;
    __m128 Up;
};

inline PoseLanes SamplePose(const Vec4& twoP1, const Vec4& termA, const Vec4& termB, const Vec4& termC,
                            float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 vt = _mm_set1_ps(t);
    const __m128 vt2 = _mm_set1_ps(t2);
    const __m128 a = Lanes(termA);
    const __m128 b = Lanes(termB);
    const __m128 c = Lanes(termC);
    PoseLanes pose;
    pose.Position = _mm_mul_ps(
        half, _mm_add_ps(_mm_add_ps(_mm_add_ps(Lanes(twoP1), _mm_mul_ps(a, vt)), _mm_mul_ps(b, vt2)),
                         _mm_mul_ps(c, _mm_set1_ps(t3))));
    const __m128 tangent =
        _mm_mul_ps(half, _mm_add_ps(_mm_add_ps(a, _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(2.0f), b), vt)),
                                    _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(3.0f), c), vt2)));
    // magnitude(tangent) over x, y and z; then w goes, so the lanes are the stored direction's.
    const __m128 length = _mm_sqrt_ss(platform::vec3_lanes::selfDot(tangent));
    const __m128 xyz = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
    pose.Direction = _mm_cvtss_f32(length) > 1e-5f
                         ? _mm_and_ps(_mm_div_ps(tangent, _mm_shuffle_ps(length, length, 0)), xyz)
                         : _mm_setzero_ps();
    pose.Right = platform::vec3_lanes::cross(
        pose.Direction, _mm_setr_ps(EnvironmentSpline::VECTOR3_UP.x, EnvironmentSpline::VECTOR3_UP.y,
                                    EnvironmentSpline::VECTOR3_UP.z, 0.0f));
    pose.Up = platform::vec3_lanes::cross(pose.Right, pose.Direction);
    return pose;
}

static_assert(sizeof(OrientationStruct) == 12 * sizeof(float) && offsetof(OrientationStruct, Position) == 0 &&
                  offsetof(OrientationStruct, Direction) == 3 * sizeof(float) &&
                  offsetof(OrientationStruct, Right) == 6 * sizeof(float) &&
                  offsetof(OrientationStruct, Up) == 9 * sizeof(float),
              "an orientation is twelve floats in a row");

// The x, y and z lanes of the four vectors, one after the other, in three stores.
inline void StorePose(OrientationStruct& orientation, const PoseLanes& pose) {
    float* out = &orientation.Position.x;
    const __m128 pzdx = _mm_shuffle_ps(pose.Position, pose.Direction, _MM_SHUFFLE(0, 0, 2, 2));
    _mm_storeu_ps(out, _mm_shuffle_ps(pose.Position, pzdx, _MM_SHUFFLE(2, 0, 1, 0)));
    _mm_storeu_ps(out + 4, _mm_shuffle_ps(pose.Direction, pose.Right, _MM_SHUFFLE(1, 0, 2, 1)));
    const __m128 rzux = _mm_shuffle_ps(pose.Right, pose.Up, _MM_SHUFFLE(0, 0, 2, 2));
    _mm_storeu_ps(out + 8, _mm_shuffle_ps(rzux, pose.Up, _MM_SHUFFLE(2, 1, 2, 0)));
}
}  // namespace
#endif

EnvironmentSpline::KeptPose* EnvironmentSpline::FindKeptPose(uint32_t zBits) const {
    for (KeptPose& kept : m_KeptPoses) {
        if (kept.ZBits == zBits && kept.Version == m_Version) return &kept;
    }
    return nullptr;
}

EnvironmentSpline::KeptPose& EnvironmentSpline::KeepPose(uint32_t zBits) const {
    KeptPose& kept = m_KeptPoses[m_NextKeptPose];
    m_NextKeptPose = m_NextKeptPose + 1 == KEPT_POSES ? 0 : m_NextKeptPose + 1;
    kept.Version = m_Version;
    kept.ZBits = zBits;
    kept.HasRotation = false;
    return kept;
}

inline void EnvironmentSpline::Sample(OrientationStruct& pose, platform::Quat* rotation,
                                      float virtualZ) const {
    float t = 0.0f;
    const SegmentTerms& terms = TermsAt(virtualZ, t);
#if defined(__SSE2__)
    const PoseLanes lanes = SamplePose(terms.TwoP1, terms.A, terms.B, terms.C, t);
    StorePose(pose, lanes);
    if (rotation)
        *rotation =
            platform::quat_lanes::store(platform::vec3_lanes::lookRotationLanes(lanes.Direction, lanes.Up));
#else
    const float t2 = t * t;
    const float t3 = t2 * t;
    pose.Position = 0.5f * (Vec3(terms.TwoP1) + Vec3(terms.A) * t + Vec3(terms.B) * t2 + Vec3(terms.C) * t3);
    pose.Direction =
        platform::normalized(0.5f * (Vec3(terms.A) + 2.0f * Vec3(terms.B) * t + 3.0f * Vec3(terms.C) * t2));
    pose.BuildFromPositionAndDirection(VECTOR3_UP);
    if (rotation) *rotation = platform::lookRotation(pose.Direction, pose.Up);
#endif
}

void EnvironmentSpline::GetOrientation(OrientationStruct& orientation, float virtualZ) const {
    const uint32_t zBits = std::bit_cast<uint32_t>(virtualZ);
    KeptPose* kept = FindKeptPose(zBits);
    if (!kept) {
        kept = &KeepPose(zBits);
        Sample(kept->Pose, nullptr, virtualZ);
    }
    orientation = kept->Pose;
}

void EnvironmentSpline::GetOrientationAndRotation(OrientationStruct& orientation, platform::Quat& rotation,
                                                  float virtualZ) const {
    const uint32_t zBits = std::bit_cast<uint32_t>(virtualZ);
    KeptPose* kept = FindKeptPose(zBits);
    if (!kept) {
        kept = &KeepPose(zBits);
        Sample(kept->Pose, &kept->Rotation, virtualZ);
        kept->HasRotation = true;
    } else if (!kept->HasRotation) {
        kept->Rotation = platform::lookRotation(kept->Pose.Direction, kept->Pose.Up);
        kept->HasRotation = true;
    }
    orientation = kept->Pose;
    rotation = kept->Rotation;
}

}  // namespace kvo::zeph
