#include "platform/core/random.hpp"

#include <random>

#include "platform/base/guid.hpp"
#include "platform/core/engine.hpp"

namespace platform {

RandomGenerator makeGenerator() { return RandomGenerator(identityRandom().next()); }

void fillIdentityBytes(uint8_t* out, size_t n) {
    Engine& engine = Engine::current();
    bool entropy = engine.config().pacing == Pacing::RealTime;
    std::random_device device;
    RandomGenerator& g = engine.identityRandom();
    for (size_t i = 0; i < n; i += 4) {
        uint32_t v = entropy ? uint32_t(device()) : g.next();
        for (size_t k = 0; k < 4 && i + k < n; ++k) out[i + k] = uint8_t(v >> (8 * k));
    }
}

std::string newGuid() {
    std::array<uint8_t, 16> bytes{};
    fillIdentityBytes(bytes.data(), bytes.size());
    return base::guidText(bytes);
}

}  // namespace platform
