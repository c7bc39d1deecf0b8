#include "platform/services/store_control.hpp"

#include "platform/services/services_system.hpp"

namespace platform::services {

StoreControl::StoreControl() : StoreControl(store()) {}

std::vector<Order> StoreControl::ledger() const {
    std::vector<Order> out;
    for (const auto& e : store_->ledger_.entries()) out.push_back(detail::OrderLedger::toOrder(e));
    return out;
}

}  // namespace platform::services
