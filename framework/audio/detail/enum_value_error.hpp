#pragma once
// The argument-out-of-range error of the strategy look-ups.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace velmo::audio::detail {

[[noreturn]] inline void ThrowEnumValueNotDefined(int32_t value) {
    throw std::out_of_range("Enum value not defined (Parameter 'strategy')\nActual value was " +
                            std::to_string(value) + ".");
}

}  // namespace velmo::audio::detail
