#pragma once
// The gifts record the service writes into the player's cloud save; emptied once its gifts are
// granted.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/reward_constants.hpp"
#include "framework/data/v_abstract_data_vo.hpp"
#include "player/cloud/server_gift_item.hpp"

namespace kvo::zeph {

class ServerGifts : public velmo::VAbstractDataVO {
public:
    using GiftList = std::vector<std::shared_ptr<ServerGiftItem>>;

    ServerGifts() = default;
    ServerGifts(const ServerGifts&) = default;
    ServerGifts& operator=(const ServerGifts&) = default;

    const std::optional<GiftList>& Gifts() const { return m_Gifts; }
    void SetGifts(std::optional<GiftList> gifts) { m_Gifts = std::move(gifts); }
    const std::optional<std::string>& Title() const { return m_Title; }
    const std::optional<std::string>& Message() const { return m_Message; }

    bool HasGifts() const { return m_Gifts && !m_Gifts->empty(); }

    // The reward kind named by a gift: the exact member name or its number.
    static std::optional<RewardConstants::RewardType> ParseRewardType(const std::string& text);

    // Grants every gift through the application's GrantReward with the reason "SERVER", then
    // clears the gifts, the title and the message. A gift of an unknown kind or with an amount
    // below zero is skipped, and a grant that fails does not stop the others. False when there
    // was nothing to grant.
    bool ConsumeGifts();

    static void describe(platform::codec::json::Schema<ServerGifts>& s);

private:
    std::optional<GiftList> m_Gifts;
    std::optional<std::string> m_Title;
    std::optional<std::string> m_Message;
};

}  // namespace kvo::zeph
