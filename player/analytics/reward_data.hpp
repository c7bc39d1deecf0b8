#pragma once
// The reward and product payload several analytics events carry: virtual currencies, items and a
// real-money amount.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kvo::zeph {

class RewardData {
public:
    // Each entry {"virtualCurrency":{...}}; empty until the first is added.
    std::optional<std::vector<nlohmann::ordered_json>> virtualCurrencies;
    // Each entry {"item":{...}}; empty until the first is added.
    std::optional<std::vector<nlohmann::ordered_json>> items;
    // {"realCurrencyType":..., "realCurrencyAmount":...}.
    std::optional<nlohmann::ordered_json> realCurrency;

    // Empty names, types or codes throw std::invalid_argument.
    RewardData& AddVirtualCurrency(const std::string& name, const std::string& type, int64_t amount);
    RewardData& AddItem(const std::string& name, const std::string& type, int32_t amount);
    RewardData& AddRealCurrency(const std::string& currencyCode, double amount);

    // "realCurrency", "virtualCurrencies" and "items", each only when present.
    nlohmann::ordered_json ToDictionary() const;
};

}  // namespace kvo::zeph
