#pragma once
// Helpers of the nested player records.
#include <cstdint>
#include <limits>

namespace kvo::zeph::detail {

// a + b, held at the 64-bit limits instead of overflowing.
inline int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// Asks the application's save manager, when there is one, for a local save and a cloud sync of
// the player record.
void QueueUserLocalSaveAndServerSync();

}  // namespace kvo::zeph::detail
