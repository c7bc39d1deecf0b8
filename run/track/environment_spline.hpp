#pragma once
// The track: a chain of world points one part apart, sampled by virtual Z with uniform
// Catmull-Rom interpolation. New points wait in a queue until the track advances; the oldest
// point is dropped once the length limit is reached.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/math/vector.hpp"
#include "run/track/orientation_struct.hpp"

namespace kvo::zeph {

class EnvironmentSpline {
public:
    static inline const platform::Vec3 VECTOR3_UP{0.0f, 1.0f, 0.0f};

    // Starts with the single point (0, 0, 0).
    EnvironmentSpline(float lengthPerPart, float maxLength);

    float Length() const { return m_Length; }
    void SetLength(float length) {
        m_Length = length;
        ++m_Version;
    }
    // Kept with the point count: every actor reads the bounds every frame.
    float UsableLength() const { return m_UsableLength; }
    float MinVirtualZAllowed() const { return m_LengthPerPart; }
    float MaxVirtualZAllowed() const { return m_MaxVirtualZAllowed; }

    const platform::Vec3& FirstPoint() const { return m_Points.front(); }
    // The last pending point if any, else the last spline point.
    const platform::Vec3& LastPoint() const;
    bool HasPendingSplinePoints() const { return !m_PendingPoints.empty(); }
    // From the previous last point to the most recently queued one; (0, 0, 1) at construction.
    const platform::Vec3& Direction() const { return m_Direction; }

    const std::vector<platform::Vec3>& Points() const { return m_Points; }
    const std::deque<platform::Vec3>& PendingPoints() const { return m_PendingPoints; }

    void QueuePendingPoint(platform::Vec3 point);
    // Moves the first pending point onto the spline; throws std::logic_error when none is pending.
    void AddQueuedPendingPoint();
    // Drops point 0 first when one more part would pass the length limit.
    void AddPoint(platform::Vec3 point);
    // Shifts the spline points and then the pending points.
    void OffsetPoints(platform::Vec3 offset);

    // The pose at a virtual Z. A virtual Z outside the sampled track clamps to its nearest end;
    // a track of fewer than four points repeats its end points. Keeps the terms of the segments
    // it reads and the last poses it gave (main thread only).
    void GetOrientation(OrientationStruct& orientation, float virtualZ) const;
    // GetOrientation, and rotation = platform::lookRotation(Direction, Up) of that pose, bit for
    // bit, without reading the pose back.
    void GetOrientationAndRotation(OrientationStruct& orientation, platform::Quat& rotation,
                                   float virtualZ) const;

    // Changes whenever a pose GetOrientation gives may have changed.
    uint64_t Version() const { return m_Version; }

    // The engine has no debug-line drawing in this build: nothing is drawn.
    void DrawDebug() const {}

    // std::fmod(virtualZ, part) bit for bit, for a part > 0, without the library call.
    static float PartRemainder(float virtualZ, float part);
    // The same, bit for bit, given quotient = virtualZ / part as a float: its floor is within one
    // of the exact one's, so it stands in for the division in double.
    static float PartRemainder(float virtualZ, float part, float quotient);

    static platform::Vec3 Mul(platform::Vec3 v, float f) { return v * f; }
    static platform::Vec3 Sub(platform::Vec3 a, platform::Vec3 b) { return a - b; }
    static platform::Vec3 Add(platform::Vec3 a, platform::Vec3 b) { return a + b; }

private:
    // The terms of one segment's curve that depend only on its four points, worked out once per
    // set of points: position 0.5·(TwoP1 + A·t + B·t² + C·t³), tangent 0.5·(A + 2B·t + 3C·t²).
    // Four lanes each, so a sample reads them whole; one cache line. The w lanes take no part in a
    // pose: A's marks the entry as worked out.
    struct alignas(64) SegmentTerms {
        platform::Vec4 TwoP1{0.0f};
        platform::Vec4 A{0.0f};
        platform::Vec4 B{0.0f};
        platform::Vec4 C{0.0f};
        bool Valid() const { return A.w != 0.0f; }
    };

    // A pose given for the virtual Z with bits ZBits while m_Version was Version, and the rotation
    // built from it once HasRotation is set.
    struct KeptPose {
        OrientationStruct Pose;
        platform::Quat Rotation = platform::Quat(1.0f, 0.0f, 0.0f, 0.0f);
        uint64_t Version = ~uint64_t(0);
        uint32_t ZBits = 0;
        bool HasRotation = false;
    };
    // Actors often stand at one virtual Z in a frame (a rig at its owner's, a pickup on a
    // platform), one or two placements apart.
    static constexpr size_t KEPT_POSES = 2;

    KeptPose* FindKeptPose(uint32_t zBits) const;
    // Takes the next entry, round robin, for a pose about to be sampled.
    KeptPose& KeepPose(uint32_t zBits) const;
    // The pose at a virtual Z, and its rotation when one is asked for.
    [[gnu::always_inline]] inline void Sample(OrientationStruct& pose, platform::Quat* rotation,
                                              float virtualZ) const;
    void RecalculateLength();
    const platform::Vec3& PointAt(size_t index) const;
    const SegmentTerms& WorkOutTerms(size_t index) const;
    // The segment a virtual Z samples, with the curve parameter t there.
    const SegmentTerms& TermsAt(float virtualZ, float& t) const;
    // Forgets the terms of every segment from `first` on; each reads points index..index+3.
    void ForgetTermsFrom(size_t first) const;

    std::vector<platform::Vec3> m_Points;
    std::deque<platform::Vec3> m_PendingPoints;
    float m_Length = 0.0f;
    float m_UsableLength = 0.0f;
    float m_MaxVirtualZAllowed = 0.0f;
    // The last segment with four points to read, and the segment count as a float.
    int m_LastSegment = 0;
    float m_SegmentsEnd = 1.0f;
    float m_LengthPerPart;
    float m_MaxLength;
    platform::Vec3 m_Direction{0.0f, 0.0f, 1.0f};
    uint64_t m_Version = 0;
    // By segment index; an entry stands while the points it read stay where they are.
    mutable std::vector<SegmentTerms> m_Terms;
    mutable std::array<KeptPose, KEPT_POSES> m_KeptPoses{};
    mutable size_t m_NextKeptPose = 0;
};

}  // namespace kvo::zeph
