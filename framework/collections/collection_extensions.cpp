#include "framework/collections/collection_extensions.hpp"

#include <optional>

#include "platform/core/reset.hpp"

namespace velmo {

namespace {
std::optional<platform::RandomGenerator> s_Rng;
}

PLATFORM_RESET_HOOK(velmoCollectionExtensionsRng) {
    s_Rng.reset();
}

platform::RandomGenerator& CollectionExtensions::rng() {
    if (!s_Rng) s_Rng = platform::makeGenerator();
    return *s_Rng;
}

}  // namespace velmo
