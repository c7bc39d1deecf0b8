#include "platform/physics/detail/overlap.hpp"

#include <cmath>

namespace platform::physics::detail {

namespace {
// Keeps nearly parallel edge pairs from producing a zero axis that would report a false separation.
constexpr float kParallelEpsilon = 1e-6f;
}  // namespace

bool boxBox(const WorldShape& a, const WorldShape& b) {
    const Vec3& ea = a.halfExtents;
    const Vec3& eb = b.halfExtents;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + kParallelEpsilon;
        }
    }
    Vec3 d = b.center - a.center;
    float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};

    for (int i = 0; i < 3; ++i) {
        float ra = ea[i];
        float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        float rb = eb[j];
        float dist = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(dist) > ra + rb) return false;
    }
    // Axes a_i x b_j.
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(dist) > ra + rb) return false;
        }
    }
    return true;
}

bool sphereBox(const WorldShape& sphere, const WorldShape& box) {
    Vec3 d = sphere.center - box.center;
    float distSq = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float local = glm::dot(d, box.axes[i]);
        float e = box.halfExtents[i];
        float outside = 0.0f;
        if (local > e) outside = local - e;
        if (local < -e) outside = local + e;
        distSq += outside * outside;
    }
    return distSq <= sphere.radius * sphere.radius;
}

bool sphereSphere(const WorldShape& a, const WorldShape& b) {
    Vec3 d = b.center - a.center;
    float r = a.radius + b.radius;
    return glm::dot(d, d) <= r * r;
}

bool overlaps(const WorldShape& a, const WorldShape& b) {
    if (a.kind == ShapeKind::Box) {
        return b.kind == ShapeKind::Box ? boxBox(a, b) : sphereBox(b, a);
    }
    return b.kind == ShapeKind::Box ? sphereBox(a, b) : sphereSphere(a, b);
}

Bounds boxBounds(Vec3 center, const Vec3 (&axes)[3], Vec3 halfExtents) {
    Vec3 ext(0.0f);
    for (int i = 0; i < 3; ++i) ext += glm::abs(axes[i]) * halfExtents[i];
    Bounds b;
    b.center = center;
    b.extents = ext;
    return b;
}

}  // namespace platform::physics::detail
