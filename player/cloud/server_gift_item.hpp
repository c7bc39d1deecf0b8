#pragma once
// One gift of the cloud gifts record: a reward kind by member name, its id and amount.
#include <cstdint>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class ServerGiftItem : public velmo::VAbstractDataVO {
public:
    ServerGiftItem() = default;
    ServerGiftItem(std::string rewardType, std::string rewardId, int32_t amount)
        : m_RewardType(std::move(rewardType)), m_RewardId(std::move(rewardId)), m_Amount(amount) {}
    ServerGiftItem(const ServerGiftItem&) = default;
    ServerGiftItem& operator=(const ServerGiftItem&) = default;

    const std::string& RewardType() const { return m_RewardType; }
    const std::string& RewardId() const { return m_RewardId; }
    int32_t Amount() const { return m_Amount; }

    static void describe(platform::codec::json::Schema<ServerGiftItem>& s);

private:
    std::string m_RewardType;
    std::string m_RewardId;
    int32_t m_Amount = 0;
};

}  // namespace kvo::zeph
