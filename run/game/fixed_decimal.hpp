#pragma once
// Fixed-point text of a float without going through printf, which is slow for the run log's many
// spawn records.
#include <cstddef>

namespace kvo::zeph {

class FixedDecimal {
public:
    // Writes what snprintf(out, size, "%.3f", double(value)) writes, with the same result.
    static int WriteThreeDecimals(char* out, size_t size, float value);
};

}  // namespace kvo::zeph
