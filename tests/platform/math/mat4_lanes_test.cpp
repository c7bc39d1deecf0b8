#include "platform/math/mat4_lanes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/math/rotation.hpp"

namespace platform {
namespace {

// Bit for bit, except that any NaN matches any NaN (payloads depend on operand order).
::testing::AssertionResult sameBits(const Mat4& actual, const Mat4& expected) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            const float a = actual[c][r];
            const float e = expected[c][r];
            if (std::isnan(a) && std::isnan(e)) continue;
            if (std::memcmp(&a, &e, sizeof(float)) != 0)
                return ::testing::AssertionFailure()
                       << "[" << c << "][" << r << "]: " << a << " != " << e << " (glm::inverse)";
        }
    }
    return ::testing::AssertionSuccess();
}

Mat4 fromValues(std::initializer_list<float> values) {
    Mat4 m(0.0f);
    int i = 0;
    for (float v : values) {
        m[i / 4][i % 4] = v;
        ++i;
    }
    return m;
}

TEST(Mat4Lanes, InverseMatchesGlmBitForBit) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    std::vector<Mat4> cases = {
        Mat4(1.0f),
        // Placements as the transforms compose them: turned, moved, scaled, mirrored.
        trs(Vec3(3.5f, -2.0f, 117.25f), euler(Vec3(10.0f, 75.0f, -3.0f)), Vec3(1.0f)),
        trs(Vec3(-0.1f, 0.2f, 1e4f), euler(Vec3(0.0f, 180.0f, 0.0f)), Vec3(2.0f, 0.5f, 3.0f)),
        trs(Vec3(0.0f), euler(Vec3(33.0f, -12.0f, 90.0f)), Vec3(-1.0f, 1.0f, 1.0f)),
        trs(Vec3(5.0f), identityQuat(), Vec3(1e-6f)),
        // Singular: a zero scale, equal columns, all zero.
        trs(Vec3(1.0f, 2.0f, 3.0f), identityQuat(), Vec3(0.0f, 1.0f, 1.0f)),
        fromValues({1, 2, 3, 4, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
        Mat4(0.0f),
        // Signed zeros, denormals, infinities and NaN.
        fromValues({-0.0f, 1, 0, 0, 1, -0.0f, 0, 0, 0, 0, 1, 0, -0.0f, -0.0f, -0.0f, 1}),
        fromValues({tiny, 0, 0, 0, 0, tiny, 0, 0, 0, 0, tiny, 0, tiny, -tiny, tiny, 1}),
        fromValues({inf, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
        fromValues({1, 0, 0, 0, 0, 1, nan, 0, 0, 0, 1, 0, 2, 3, 4, 1}),
        fromValues({1e30f, 1e30f, 0, 0, -1e30f, 1e30f, 0, 0, 0, 0, 1e30f, 0, 1, 1, 1, 1}),
    };
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> any(-100.0f, 100.0f);
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
    for (int i = 0; i < 500; ++i) {
        Mat4 m;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) m[c][r] = any(rng);
        cases.push_back(m);
        cases.push_back(trs(Vec3(any(rng), any(rng), any(rng)),
                            euler(Vec3(angle(rng), angle(rng), angle(rng))),
                            Vec3(any(rng), any(rng), any(rng)) * 0.05f));
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "case " << i);
        EXPECT_TRUE(sameBits(mat4_lanes::inverse(cases[i]), glm::inverse(cases[i])));
    }
}

}  // namespace
}  // namespace platform
