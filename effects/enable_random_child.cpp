/*
 * Draws one index, then switches each non-null option on or off against it, so exactly one index
 * can end up active.
 */
#include "effects/enable_random_child.hpp"

#include "platform/core/object.hpp"
#include "platform/core/random.hpp"

namespace kvo::zeph {

void EnableRandomChild::Randomize() {
    if (options.empty()) return;
    const int chosen = platform::random().range(0, int(options.size()));
    for (size_t i = 0; i < options.size(); ++i)
        if (options[i]) options[i]->setActive(int(i) == chosen);
}

}  // namespace kvo::zeph
