#include "run/track/environment_spline.hpp"

#include <cmath>
#include <stdexcept>

#include "platform/math/math_util.hpp"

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

Vec3 ToVec3(__m128 v) {
    alignas(16) float f[4];
    _mm_store_ps(f, v);
    return Vec3(f[0], f[1], f[2]);
}

// platform::cross: (a.y·b.z − a.z·b.y, a.z·b.x − a.x·b.z, a.x·b.y − a.y·b.x).
__m128 Cross(__m128 a, __m128 b) {
    const __m128 aYZX = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1));
    const __m128 bZXY = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 1, 0, 2));
    const __m128 aZXY = _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 1, 0, 2));
    const __m128 bYZX = _mm_shuffle_ps(b, b, _MM_SHUFFLE(3, 0, 2, 1));
    return _mm_sub_ps(_mm_mul_ps(aYZX, bZXY), _mm_mul_ps(aZXY, bYZX));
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

void EnvironmentSpline::GetOrientation(OrientationStruct& orientation, float virtualZ) const {
    const float part = m_LengthPerPart;
    const size_t count = m_Points.size();
    // The last segment that has four points to read.
    const int maxIndex = count >= 4 ? int(count - 4) : 0;
    const float parts = virtualZ / part;

    int i = 0;
    float t = 0.0f;
    if (!(parts >= 0.0f)) {
        // Before the first segment (or not a number): its start.
        i = 0;
        t = 0.0f;
    } else if (parts >= float(maxIndex + 1)) {
        // Past the last segment: its end.
        i = maxIndex;
        t = 1.0f;
    } else {
        i = int(std::floor(parts));
        t = RemainderGivenQuotient(virtualZ, part, parts) / part;
        if (virtualZ == m_Length) {
            i -= 1;
            t = 1.0f;
        }
        if (i < 0) i = 0;
    }

    const size_t index = size_t(i);
    const SegmentTerms& terms =
        index < m_Terms.size() && m_Terms[index].Valid() ? m_Terms[index] : WorkOutTerms(index);
    const float t2 = t * t;
    const float t3 = t2 * t;

#if defined(__SSE2__)
    // Lane by lane the same operations in the same order as the scalar form below.
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 vt = _mm_set1_ps(t);
    const __m128 vt2 = _mm_set1_ps(t2);
    const __m128 a = Lanes(terms.A);
    const __m128 position =
        _mm_mul_ps(half, _mm_add_ps(_mm_add_ps(_mm_add_ps(Lanes(terms.TwoP1), _mm_mul_ps(a, vt)),
                                               _mm_mul_ps(Lanes(terms.B), vt2)),
                                    _mm_mul_ps(Lanes(terms.C), _mm_set1_ps(t3))));
    const __m128 tangent = _mm_mul_ps(
        half, _mm_add_ps(_mm_add_ps(a, _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(2.0f), Lanes(terms.B)), vt)),
                         _mm_mul_ps(_mm_mul_ps(_mm_set1_ps(3.0f), Lanes(terms.C)), vt2)));
    const Vec3 tangentValue = ToVec3(tangent);
    const float length = platform::magnitude(tangentValue);
    const __m128 direction = length > 1e-5f ? _mm_div_ps(tangent, _mm_set1_ps(length)) : _mm_setzero_ps();
    const __m128 right = Cross(direction, _mm_setr_ps(VECTOR3_UP.x, VECTOR3_UP.y, VECTOR3_UP.z, 0.0f));
    orientation.Position = ToVec3(position);
    orientation.Direction = ToVec3(direction);
    orientation.Right = ToVec3(right);
    orientation.Up = ToVec3(Cross(right, direction));
#else
    orientation.Position =
        0.5f * (Vec3(terms.TwoP1) + Vec3(terms.A) * t + Vec3(terms.B) * t2 + Vec3(terms.C) * t3);
    orientation.Direction =
        platform::normalized(0.5f * (Vec3(terms.A) + 2.0f * Vec3(terms.B) * t + 3.0f * Vec3(terms.C) * t2));
    orientation.BuildFromPositionAndDirection(VECTOR3_UP);
#endif
}

}  // namespace kvo::zeph
