#pragma once
// Vector, quaternion and matrix types. Left-handed, Y up, Z forward, X right.
#define GLM_FORCE_XYZW_ONLY
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline Quat identityQuat() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

}  // namespace platform
