/*
 * Computes quantities that grow by a factor per level, values that approach a limit, and the texts
 * shown for amounts. Both GetScaledValue overloads turn their step into a growth multiplier and
 * share InternalGetScaledValue. Rounding to significant digits serves the scaled quantities and
 * the short form alike, while the culture-dependent texts take their culture from CurrentCulture.
 */
#include "util/quantity_util.hpp"

#include <cmath>

#include "platform/base/culture.hpp"
#include "platform/base/format.hpp"
#include "platform/core/engine.hpp"
#include "platform/math/math_util.hpp"

namespace kvo::zeph {

const platform::base::Culture& QuantityUtil::CurrentCulture() {
    platform::Engine* engine = platform::Engine::currentOrNull();
    const platform::base::Culture* culture =
        engine ? platform::base::Culture::find(engine->config().device.culture) : nullptr;
    return culture ? *culture : platform::base::Culture::invariant();
}

int32_t QuantityUtil::GetScaledQuantity(float initial, float stepScale, float stepInterval, int32_t level,
                                        int32_t significantDigits) {
    // The root spreads one step over stepInterval levels. With initial 100, stepScale 2 and
    // stepInterval 5, level 3 gives about 151.6, which two significant digits round to 150.
    const float perLevel = std::pow(stepScale, 1.0f / stepInterval);
    const float raw = std::pow(perLevel, static_cast<float>(level)) * initial;
    return platform::roundToInt(RoundQuantityToSignificantDigits(raw, significantDigits));
}

float QuantityUtil::GetRawScaledValue(float initial, float multiplier, float power) {
    return std::pow(multiplier, power) * initial;
}

float QuantityUtil::RoundQuantityToSignificantDigits(float quantity, int32_t significantDigits) {
    // Zero has no finite logarithm, so it must return before the next line.
    if (quantity == 0.0f) return 0.0f;
    // Finds the power of ten of the last digit kept; the quantity must be positive here. For 1234
    // and two digits the exponent is 3 + 1 − 2 = 2, the scale 100, and 12.34 rounds to 12, giving
    // 1200.
    const float exponent = std::floor(std::log10(quantity)) + 1.0f - static_cast<float>(significantDigits);
    const float scale = std::pow(10.0f, exponent);
    return scale * platform::roundHalfEven(quantity / scale);
}

float QuantityUtil::GetScaledValue(float initial, float limit, float step, float level) {
    // The reciprocal makes 1 / multiplier^level equal (1 − step)^level. From 0 towards 100 with
    // step 0.5, level 2 gives 100 × (1 − 1/4) = 75.
    return InternalGetScaledValue(initial, limit, 1.0f / (1.0f - step), level);
}

float QuantityUtil::GetScaledValue(float initial, float limit, float stepScale, int32_t stepInterval,
                                   int32_t level) {
    const float multiplier = std::pow(1.0f / (1.0f - stepScale), 1.0f / static_cast<float>(stepInterval));
    return InternalGetScaledValue(initial, limit, multiplier, static_cast<float>(level));
}

float QuantityUtil::InternalGetScaledValue(float initial, float limit, float multiplier, float level) {
    return (limit - initial) * (1.0f - 1.0f / std::pow(multiplier, level)) + initial;
}

std::string QuantityUtil::FormatQuantityLongForm(int64_t quantity) {
    return platform::base::format(CurrentCulture(), "{0:N0}", quantity);
}

std::string QuantityUtil::FormatQuantityShortForm(int64_t quantity, int32_t maxDecimalPlaces) {
    // The digit count of 0 counts as below four digits; negatives have none.
    if (quantity <= 0) return std::to_string(quantity);
    // One less than the number of digits: 12345 gives 4.
    const int32_t a = static_cast<int32_t>(std::floor(std::log10(static_cast<float>(quantity))));
    if (a + 1 <= 3) return std::to_string(quantity);
    const std::string format = "{0:#." + std::string(size_t(std::max(maxDecimalPlaces, 0)), '#') + "}";
    // Whole groups of three digits, capped at 9 so that amounts beyond billions stay in billions.
    const int32_t power = 3 * std::min(a / 3, 3);
    // Keeps the digits before the point plus the allowed decimals. For 12345 and one decimal that
    // is 2 + 1 = 3 digits, so 12.345 becomes 12.3, shown with K.
    const float value = RoundQuantityToSignificantDigits(
        static_cast<float>(quantity) / std::pow(10.0f, static_cast<float>(power)),
        (a + 1 - power) + maxDecimalPlaces);
    // Chosen from the digits before rounding: 999960 rounds to 1000 thousands and keeps its K.
    const char* suffix = a <= 5 ? "K" : a <= 8 ? "M" : "B";
    return platform::base::format(CurrentCulture(), format, value) + suffix;
}

std::string QuantityUtil::FormatValueAsPercentage(float value) {
    // The format's three parts serve positive, negative and zero results; zero needs its own
    // because # prints no digit for it.
    const int32_t percent = platform::roundToInt((value - 1.0f) * 100.0f);
    return platform::base::format(CurrentCulture(), "{0:+#;-#;+0}%", percent);
}

std::string QuantityUtil::FormatValueAsMultiplier(float value) {
    return platform::base::format(CurrentCulture(), "x{0:0.0#}", value);
}

std::string QuantityUtil::FormatValueAsAdditive(int32_t value) {
    return platform::base::format(CurrentCulture(), "{0:+#}", value);
}

}  // namespace kvo::zeph
