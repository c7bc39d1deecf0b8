#pragma once
// Sums of balances and counters that stop at the type's limit instead of overflowing, with a
// warning naming what was summed.
#include <limits>
#include <string>

#include "platform/core/log.hpp"

namespace kvo::zeph::detail {

template <typename T>
T SaturatingAdd(T balance, T amount, const char* what) {
    T sum{};
    if (!__builtin_add_overflow(balance, amount, &sum)) return sum;
    const T limit = amount > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    platform::log::warning(std::string("[UserData] - ") + what + ": " + std::to_string(balance) + " + " +
                           std::to_string(amount) + " is out of range; kept at " + std::to_string(limit));
    return limit;
}

}  // namespace kvo::zeph::detail
