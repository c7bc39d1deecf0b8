/*
 * Maps the three gift fields to their JSON keys, which are part of the stored format.
 */
#include "player/cloud/server_gift_item.hpp"

namespace kvo::zeph {

void ServerGiftItem::describe(platform::codec::json::Schema<ServerGiftItem>& s) {
    s.field("m_RewardType", &ServerGiftItem::m_RewardType).key("RewardType");
    s.field("m_RewardId", &ServerGiftItem::m_RewardId).key("RewardId");
    s.field("m_Amount", &ServerGiftItem::m_Amount).key("Amount");
}

}  // namespace kvo::zeph
