#pragma once
// The number-format data of a culture. Two exist: the invariant culture and en-US.
#include <string_view>

namespace platform::base {

struct Culture {
    std::string_view name;  // "" for the invariant culture
    std::string_view groupSeparator;
    std::string_view decimalSeparator;
    std::string_view negativeSign;
    std::string_view positiveSign;
    std::string_view percentSymbol;
    std::string_view perMilleSymbol;
    std::string_view currencySymbol;
    // Layouts: '#' is the number, '$' the currency symbol, '%' the percent symbol and '-' the
    // negative sign; any other character is copied.
    std::string_view currencyPositive;
    std::string_view currencyNegative;
    std::string_view percentPositive;
    std::string_view percentNegative;
    std::string_view nanSymbol;
    std::string_view positiveInfinity;
    std::string_view negativeInfinity;
    int numberDecimalDigits;
    int currencyDecimalDigits;
    int percentDecimalDigits;

    static const Culture& invariant();
    static const Culture& enUS();
    // By name, ignoring case: "" or "iv" for the invariant culture, "en-US" (or "en_US"); nullptr
    // for any other name.
    static const Culture* find(std::string_view name);
};

inline const Culture& Culture::invariant() {
    static constexpr Culture c{.name = "",
                               .groupSeparator = ",",
                               .decimalSeparator = ".",
                               .negativeSign = "-",
                               .positiveSign = "+",
                               .percentSymbol = "%",
                               .perMilleSymbol = "\u2030",
                               .currencySymbol = "\u00a4",
                               .currencyPositive = "$#",
                               .currencyNegative = "($#)",
                               .percentPositive = "# %",
                               .percentNegative = "-# %",
                               .nanSymbol = "NaN",
                               .positiveInfinity = "Infinity",
                               .negativeInfinity = "-Infinity",
                               .numberDecimalDigits = 2,
                               .currencyDecimalDigits = 2,
                               .percentDecimalDigits = 2};
    return c;
}

inline const Culture& Culture::enUS() {
    static constexpr Culture c{.name = "en-US",
                               .groupSeparator = ",",
                               .decimalSeparator = ".",
                               .negativeSign = "-",
                               .positiveSign = "+",
                               .percentSymbol = "%",
                               .perMilleSymbol = "\u2030",
                               .currencySymbol = "$",
                               .currencyPositive = "$#",
                               .currencyNegative = "-$#",
                               .percentPositive = "#%",
                               .percentNegative = "-#%",
                               .nanSymbol = "NaN",
                               .positiveInfinity = "Infinity",
                               .negativeInfinity = "-Infinity",
                               .numberDecimalDigits = 2,
                               .currencyDecimalDigits = 2,
                               .percentDecimalDigits = 2};
    return c;
}

inline const Culture* Culture::find(std::string_view name) {
    auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; };
    auto equals = [&](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char x = lower(a[i]) == '_' ? '-' : lower(a[i]);
            if (x != lower(b[i])) return false;
        }
        return true;
    };
    if (name.empty() || equals(name, "iv")) return &invariant();
    if (equals(name, "en-us")) return &enUS();
    return nullptr;
}

}  // namespace platform::base
