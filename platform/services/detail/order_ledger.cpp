#include "platform/services/detail/order_ledger.hpp"

#include <cstdio>

#include "platform/core/log.hpp"
#include "platform/services/detail/json_file.hpp"

namespace platform::services::detail {

using Json = nlohmann::ordered_json;

OrderLedger::OrderLedger(io::FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {
    loadStateFile(files_, path_, "Store ledger", [this](const Json& j) {
        Json orders;
        if (!j.is_object() || !objectsIn(j, "orders", orders)) return false;
        const int next = j.value("nextOrder", 1);
        std::vector<Entry> entries;
        for (const Json& o : orders) {
            Entry e;
            e.id = o.value("id", "");
            e.productId = o.value("product", "");
            e.type =
                o.value("type", "") == "NonConsumable" ? ProductType::NonConsumable : ProductType::Consumable;
            e.state = o.value("state", "") == "Confirmed" ? OrderState::Confirmed : OrderState::Pending;
            entries.push_back(std::move(e));
        }
        next_ = next;
        entries_ = std::move(entries);
        return true;
    });
}

const OrderLedger::Entry& OrderLedger::add(const std::string& productId, ProductType type) {
    char id[32];
    std::snprintf(id, sizeof(id), "ORDER-%06d", next_++);
    entries_.push_back(Entry{id, productId, type, OrderState::Pending});
    write();
    return entries_.back();
}

bool OrderLedger::confirm(const std::string& orderId) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->id != orderId || it->state != OrderState::Pending) continue;
        if (it->type == ProductType::Consumable) {
            entries_.erase(it);
        } else {
            it->state = OrderState::Confirmed;
        }
        write();
        return true;
    }
    return false;
}

bool OrderLedger::hasPending(const std::string& productId) const {
    for (const Entry& e : entries_) {
        if (e.productId == productId && e.state == OrderState::Pending) return true;
    }
    return false;
}

bool OrderLedger::owns(const std::string& productId) const {
    for (const Entry& e : entries_) {
        if (e.productId == productId && e.type == ProductType::NonConsumable &&
            e.state == OrderState::Confirmed)
            return true;
    }
    return false;
}

Order OrderLedger::toOrder(const Entry& e) {
    return Order{e.id, {CartItem{e.productId}}, e.state};
}

void OrderLedger::write() {
    Json j = Json::object();
    j["nextOrder"] = next_;
    j["orders"] = Json::array();
    for (const Entry& e : entries_) {
        j["orders"].push_back(
            Json{{"id", e.id},
                 {"product", e.productId},
                 {"type", e.type == ProductType::NonConsumable ? "NonConsumable" : "Consumable"},
                 {"state", e.state == OrderState::Confirmed ? "Confirmed" : "Pending"}});
    }
    if (auto r = writeJsonFile(files_, path_, j); !r.ok()) {
        log::error("[Platform Services] - Store ledger not written: " + r.error().message);
    }
}

}  // namespace platform::services::detail
