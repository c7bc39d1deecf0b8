#pragma once
// Prices in the device's currency.
#include <string>

#include "platform/base/decimal.hpp"

namespace kvo::zeph {

class CurrencyUtil {
public:
    CurrencyUtil() = delete;

    // The culture's currency format with two decimals ("C2").
    static std::string FormatPrice(const platform::base::Decimal& price);
};

}  // namespace kvo::zeph
