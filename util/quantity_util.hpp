#pragma once
// Level-scaled quantities, limit curves and the long form of amounts.
#include <cstdint>
#include <string>

namespace kvo::zeph {

class QuantityUtil {
public:
    QuantityUtil() = delete;

    static constexpr int32_t DEFAULT_SIGNIFICANT_DIGITS = 2;

    // initial × (stepScale^(1 / stepInterval))^level, rounded to the significant digits and then
    // to a whole number (halves to even in both steps).
    static int32_t GetScaledQuantity(float initial, float stepScale, float stepInterval, int32_t level,
                                     int32_t significantDigits = DEFAULT_SIGNIFICANT_DIGITS);
    // The quantity rounded to that many significant digits, halves to even; 0 stays 0.
    static float RoundQuantityToSignificantDigits(float quantity, int32_t significantDigits);
    // initial + (limit − initial) × (1 − (1 − step)^level): each level closes the share `step`
    // of the remaining gap.
    static float GetScaledValue(float initial, float limit, float step, float level);
    // The amount with the current culture's group separators and no decimals ("N0").
    static std::string FormatQuantityLongForm(int64_t quantity);
};

}  // namespace kvo::zeph
