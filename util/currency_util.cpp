/*
 * Formats a decimal price through the platform formatter, using the current culture that
 * QuantityUtil supplies.
 */
#include "util/currency_util.hpp"

#include "platform/base/format.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

std::string CurrencyUtil::FormatPrice(const platform::base::Decimal& price) {
    return platform::base::format(QuantityUtil::CurrentCulture(), "{0:C2}", price);
}

}  // namespace kvo::zeph
