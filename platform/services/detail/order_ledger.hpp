#pragma once
// The device's order ledger: dataRoot + "/store/orders.json", with ids "ORDER-000001" onwards.
#include <optional>
#include <string>
#include <vector>

#include "platform/io/file_system.hpp"
#include "platform/services/store_types.hpp"

namespace platform::services::detail {

class OrderLedger {
public:
    struct Entry {
        std::string id;
        std::string productId;
        ProductType type = ProductType::Consumable;
        OrderState state = OrderState::Pending;
    };

    // Reads the file; an unreadable ledger is logged and starts empty.
    OrderLedger(io::FileSystem& files, std::string path);

    const Entry& add(const std::string& productId, ProductType type);
    // Pending -> Confirmed; a confirmed consumable leaves the ledger. False for an unknown or
    // already confirmed order.
    bool confirm(const std::string& orderId);
    const std::vector<Entry>& entries() const { return entries_; }
    bool hasPending(const std::string& productId) const;
    bool owns(const std::string& productId) const;

    static Order toOrder(const Entry& e);

private:
    void write();

    io::FileSystem& files_;
    std::string path_;
    int next_ = 1;
    std::vector<Entry> entries_;
};

}  // namespace platform::services::detail
