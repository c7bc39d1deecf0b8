#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "app/zeph_application.hpp"
#include "platform/codec/json/enum_names.hpp"
#include "platform/core/log.hpp"
#include "player/data/ink_earn_type.hpp"
#include "player/data/user_data.hpp"
#include "player/data/vuzez_edir_earn_type.hpp"

namespace kvo::zeph {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The member named by reason, compared without regard to case; SERVER when none is.
template <typename E>
E EarnTypeFromReason(const std::string& reason) {
    for (const auto& entry : platform::codec::json::enumEntries<E>())
        if (EqualsIgnoreCase(entry.name, reason)) return entry.value;
    return E::SERVER;
}

void LogRefused(const std::string& rewardId, int32_t amount, const std::string& reason) {
    platform::log::warning("[ZEPH] Refused a reward of " + std::to_string(amount) + " " + rewardId + " (" +
                           reason + "): the amount is below zero");
}

}  // namespace

void ZEPHApplication::GrantReward(RewardConstants::RewardType rewardType, const std::string& rewardId,
                                  int32_t amount, const std::string& reason) {
    std::shared_ptr<kvo::zeph::UserData> userData = UserData();
    if (!userData) return;
    switch (rewardType) {
        case RewardConstants::RewardType::Currencies:
            if (rewardId == RewardConstants::VUZEZ_EDIR) {
                // The record throws on negative grants; they are refused here instead.
                if (amount < 0) return LogRefused(rewardId, amount, reason);
                userData->GiveVuzezEdir(static_cast<int64_t>(amount),
                                        EarnTypeFromReason<VuzezEdirEarnType>(reason));
            } else if (rewardId == RewardConstants::INK) {
                if (amount < 0) return LogRefused(rewardId, amount, reason);
                userData->GiveInk(static_cast<int64_t>(amount), EarnTypeFromReason<InkEarnType>(reason));
            } else if (rewardId == RewardConstants::ENERGY) {
                // The setter keeps the tickets within their range.
                userData->SetEnergyAmount(static_cast<int32_t>(
                    std::clamp<int64_t>(int64_t(userData->EnergyAmount()) + amount, INT32_MIN, INT32_MAX)));
            }
            break;
        case RewardConstants::RewardType::Skins:
            userData->GiveCharacterSkin(rewardId);
            break;
        case RewardConstants::RewardType::ServerGifts:
            if (rewardId == RewardConstants::ENERGY_TIMER_RESET) userData->ResetEnergyCooldown();
            break;
    }
}

}  // namespace kvo::zeph
