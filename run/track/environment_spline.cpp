#include "run/track/environment_spline.hpp"

#include <cmath>
#include <stdexcept>

#include "platform/math/math_util.hpp"

namespace kvo::zeph {

using platform::Vec3;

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
}

void EnvironmentSpline::OffsetPoints(Vec3 offset) {
    for (Vec3& p : m_Points) p += offset;
    for (Vec3& p : m_PendingPoints) p += offset;
    ForgetTermsFrom(0);
}

void EnvironmentSpline::ForgetTermsFrom(size_t first) const {
    for (size_t i = first; i < m_Terms.size(); ++i) m_Terms[i].Valid = false;
}

const EnvironmentSpline::SegmentTerms& EnvironmentSpline::TermsAt(size_t index) const {
    if (index >= m_Terms.size()) m_Terms.resize(index + 1);
    SegmentTerms& terms = m_Terms[index];
    if (terms.Valid) return terms;
    const Vec3& p0 = PointAt(index);
    const Vec3& p1 = PointAt(index + 1);
    const Vec3& p2 = PointAt(index + 2);
    const Vec3& p3 = PointAt(index + 3);
    terms.TwoP1 = 2.0f * p1;
    terms.A = p2 - p0;
    terms.B = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
    terms.C = -p0 + 3.0f * p1 - 3.0f * p2 + p3;
    terms.TwoB = 2.0f * terms.B;
    terms.ThreeC = 3.0f * terms.C;
    terms.Valid = true;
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
        t = PartRemainder(virtualZ, part) / part;
        if (virtualZ == m_Length) {
            i -= 1;
            t = 1.0f;
        }
        if (i < 0) i = 0;
    }

    const SegmentTerms& terms = TermsAt(size_t(i));
    const float t2 = t * t;
    const float t3 = t2 * t;

    orientation.Position = 0.5f * (terms.TwoP1 + terms.A * t + terms.B * t2 + terms.C * t3);
    orientation.Direction = platform::normalized(0.5f * (terms.A + terms.TwoB * t + terms.ThreeC * t2));
    orientation.BuildFromPositionAndDirection(VECTOR3_UP);
}

}  // namespace kvo::zeph
