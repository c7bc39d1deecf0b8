#pragma once
// The engine's random generators.
#include <array>
#include <cstdint>
#include <string>

#include "platform/math/random_generator.hpp"

namespace platform {

// Gameplay draws. The order of draws is behaviour.
RandomGenerator& random();
// Ids, GUIDs and crypto bytes in virtual pacing; never reseeded.
RandomGenerator& identityRandom();
// An independent generator seeded from the identity stream.
RandomGenerator makeGenerator();
// 32 lower-case hex digits.
std::string newGuid();
void fillIdentityBytes(uint8_t* out, size_t n);

}  // namespace platform
