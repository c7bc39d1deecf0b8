#pragma once
// Level-scaled quantities, limit curves and the player-facing text of amounts. All arithmetic is
// in 32-bit floats; roundings go half to even; texts follow the device's culture.
#include <cstdint>
#include <string>

namespace platform::base {
class Culture;
}

namespace kvo::zeph {

class QuantityUtil {
public:
    QuantityUtil() = delete;

    static constexpr int32_t DEFAULT_SIGNIFICANT_DIGITS = 2;
    static constexpr int32_t DEFAULT_MAX_DECIMAL_PLACES = 1;

    // initial × (stepScale^(1 / stepInterval))^level, rounded to the significant digits and then
    // to a whole number (halves to even in both steps).
    static int32_t GetScaledQuantity(float initial, float stepScale, float stepInterval, int32_t level,
                                     int32_t significantDigits = DEFAULT_SIGNIFICANT_DIGITS);
    // multiplier^power × initial.
    static float GetRawScaledValue(float initial, float multiplier, float power);
    // The quantity rounded to that many significant digits, halves to even; 0 stays 0.
    static float RoundQuantityToSignificantDigits(float quantity, int32_t significantDigits);
    // initial + (limit − initial) × (1 − (1 − step)^level): each level closes the share `step`
    // of the remaining gap.
    static float GetScaledValue(float initial, float limit, float step, float level);
    // The share stepScale of the gap closes every stepInterval levels.
    static float GetScaledValue(float initial, float limit, float stepScale, int32_t stepInterval,
                                int32_t level);
    // (limit − initial) × (1 − 1 / multiplier^level) + initial.
    static float InternalGetScaledValue(float initial, float limit, float multiplier, float level);
    // The amount with the current culture's group separators and no decimals ("N0").
    static std::string FormatQuantityLongForm(int64_t quantity);
    // Below four digits the plain integer; else thousands, millions or billions with up to
    // maxDecimalPlaces decimals and the suffix K, M or B chosen from the unrounded digit count.
    // Zero and negative amounts read as their plain integer.
    static std::string FormatQuantityShortForm(int64_t quantity,
                                               int32_t maxDecimalPlaces = DEFAULT_MAX_DECIMAL_PLACES);
    // (value − 1) as a signed whole percentage: 1.25 reads "+25%", 1 reads "+0%".
    static std::string FormatValueAsPercentage(float value);
    // "x" and the value with one or two decimals: "x1.5", "x2.0".
    static std::string FormatValueAsMultiplier(float value);
    // A plus sign and the digits.
    static std::string FormatValueAsAdditive(int32_t value);

    // The device's culture (invariant without an engine or for an unknown name).
    static const platform::base::Culture& CurrentCulture();
};

}  // namespace kvo::zeph
