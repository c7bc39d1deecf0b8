/*
 * Gives the store fixed string ids for merchandise codes and their rewards, beside a numbered list
 * of reward kinds, in a class that cannot be instantiated, so everything is reached through the
 * class name.
 */
#pragma once
// Merchandise code ids and reward kinds.
#include <cstdint>

namespace kvo::zeph {

class MerchCodeConstants {
public:
    MerchCodeConstants() = delete;

    static constexpr const char* MERCH_CODE_VUZEZ_EDIR = "merch_code_vuzez_edir";
    static constexpr const char* MERCH_CODE_GOLD_SKIN = "merch_code_gold_skin";
    static constexpr const char* MERCH_CODE_TESTING_VUZEZ_EDIR = "merch_code_testing_vuzez_edir";
    static constexpr const char* MERCH_CODE_TESTING_GOLD_SKIN = "merch_code_testing_gold_skin";
    static constexpr const char* COMMON_VUZEZ_EDIR_REWARD = "common_vuzez_edir";
    static constexpr const char* RARE_VUZEZ_EDIR_REWARD = "rare_vuzez_edir";

    // The numbers are written out, so reordering the names does not change them.
    enum class Reward : int32_t { VuzezEdir = 0, GoldSkin = 1 };
};

}  // namespace kvo::zeph
