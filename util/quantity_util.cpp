#include "util/quantity_util.hpp"

#include <cmath>

#include "platform/base/culture.hpp"
#include "platform/base/format.hpp"
#include "platform/core/engine.hpp"
#include "platform/math/math_util.hpp"

namespace kvo::zeph {
namespace {

const platform::base::Culture& CurrentCulture() {
    const platform::base::Culture* culture =
        platform::base::Culture::find(platform::Engine::current().config().device.culture);
    return culture ? *culture : platform::base::Culture::invariant();
}

float InternalGetScaledValue(float initial, float limit, float multiplier, float level) {
    return (limit - initial) * (1.0f - 1.0f / std::pow(multiplier, level)) + initial;
}

}  // namespace

int32_t QuantityUtil::GetScaledQuantity(float initial, float stepScale, float stepInterval, int32_t level,
                                        int32_t significantDigits) {
    const float perLevel = std::pow(stepScale, 1.0f / stepInterval);
    const float raw = std::pow(perLevel, static_cast<float>(level)) * initial;
    return platform::roundToInt(RoundQuantityToSignificantDigits(raw, significantDigits));
}

float QuantityUtil::RoundQuantityToSignificantDigits(float quantity, int32_t significantDigits) {
    if (quantity == 0.0f) return 0.0f;
    const float exponent = std::floor(std::log10(quantity)) + 1.0f - static_cast<float>(significantDigits);
    const float scale = std::pow(10.0f, exponent);
    return scale * platform::roundHalfEven(quantity / scale);
}

float QuantityUtil::GetScaledValue(float initial, float limit, float step, float level) {
    return InternalGetScaledValue(initial, limit, 1.0f / (1.0f - step), level);
}

std::string QuantityUtil::FormatQuantityLongForm(int64_t quantity) {
    return platform::base::format(CurrentCulture(), "{0:N0}", quantity);
}

}  // namespace kvo::zeph
