/*
 * Collects what a transaction or reward is made of and turns it into one JSON object. The Add
 * methods check their text arguments, append to a list or set the real-money amount, and return
 * the reward for chaining; ToDictionary then copies whatever was added. A part that was not added
 * stays absent from the result.
 */
#include "player/analytics/reward_data.hpp"

#include <stdexcept>

namespace kvo::zeph {

namespace {

// The checks run before a list is touched, so a throw leaves the reward as it was.
void RequireName(const std::string& name) {
    if (name.empty()) throw std::invalid_argument("Name cannot be null or empty");
}

void RequireType(const std::string& type) {
    if (type.empty()) throw std::invalid_argument("Type cannot be null or empty");
}

}  // namespace

// Repeated calls append, and the same currency added twice gives two entries, not a sum.
RewardData& RewardData::AddVirtualCurrency(const std::string& name, const std::string& type, int64_t amount) {
    RequireName(name);
    RequireType(type);
    nlohmann::ordered_json currency = nlohmann::ordered_json::object();
    currency["virtualCurrencyName"] = name;
    currency["virtualCurrencyType"] = type;
    currency["virtualCurrencyAmount"] = amount;
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    entry["virtualCurrency"] = std::move(currency);
    // The list is created on first use, so that ToDictionary can tell "nothing added" from a list
    // and leave the key out.
    if (!virtualCurrencies) virtualCurrencies.emplace();
    virtualCurrencies->push_back(std::move(entry));
    return *this;
}

RewardData& RewardData::AddItem(const std::string& name, const std::string& type, int32_t amount) {
    RequireName(name);
    RequireType(type);
    nlohmann::ordered_json item = nlohmann::ordered_json::object();
    item["itemName"] = name;
    item["itemType"] = type;
    item["itemAmount"] = amount;
    nlohmann::ordered_json entry = nlohmann::ordered_json::object();
    entry["item"] = std::move(item);
    if (!items) items.emplace();
    items->push_back(std::move(entry));
    return *this;
}

// Unlike the two lists there is one real-money amount: a second call replaces the first.
RewardData& RewardData::AddRealCurrency(const std::string& currencyCode, double amount) {
    if (currencyCode.empty()) throw std::invalid_argument("Currency code cannot be null or empty");
    nlohmann::ordered_json money = nlohmann::ordered_json::object();
    money["realCurrencyType"] = currencyCode;
    money["realCurrencyAmount"] = amount;
    realCurrency = std::move(money);
    return *this;
}

// The result is a copy, so later Add calls do not change it. A reward with nothing added gives {},
// not null.
nlohmann::ordered_json RewardData::ToDictionary() const {
    nlohmann::ordered_json result = nlohmann::ordered_json::object();
    if (realCurrency) result["realCurrency"] = *realCurrency;
    if (virtualCurrencies) result["virtualCurrencies"] = *virtualCurrencies;
    if (items) result["items"] = *items;
    return result;
}

}  // namespace kvo::zeph
