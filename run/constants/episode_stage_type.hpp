#pragma once
// The stages of an episode: numbered, nightmare and rerun nightmares.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class EpisodeStageType : int32_t {
    STAGE_1 = 0,
    STAGE_2 = 1,
    STAGE_3 = 2,
    STAGE_4 = 3,
    STAGE_5 = 4,
    NIGHTMARE = 5,
    STAGE_6 = 6,
    STAGE_7 = 7,
    STAGE_8 = 8,
    STAGE_9 = 9,
    STAGE_10 = 10,
    NIGHTMARE_RERUN1 = 11,
    NIGHTMARE_RERUN2 = 12,
    NIGHTMARE_RERUN3 = 13,
    NIGHTMARE_RERUN4 = 14,
    NIGHTMARE_RERUN5 = 15
};

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::EpisodeStageType> {
    using E = kvo::zeph::EpisodeStageType;
    static constexpr EnumName<E> entries[] = {{E::STAGE_1, "STAGE_1"},
                                              {E::STAGE_2, "STAGE_2"},
                                              {E::STAGE_3, "STAGE_3"},
                                              {E::STAGE_4, "STAGE_4"},
                                              {E::STAGE_5, "STAGE_5"},
                                              {E::NIGHTMARE, "NIGHTMARE"},
                                              {E::STAGE_6, "STAGE_6"},
                                              {E::STAGE_7, "STAGE_7"},
                                              {E::STAGE_8, "STAGE_8"},
                                              {E::STAGE_9, "STAGE_9"},
                                              {E::STAGE_10, "STAGE_10"},
                                              {E::NIGHTMARE_RERUN1, "NIGHTMARE_RERUN1"},
                                              {E::NIGHTMARE_RERUN2, "NIGHTMARE_RERUN2"},
                                              {E::NIGHTMARE_RERUN3, "NIGHTMARE_RERUN3"},
                                              {E::NIGHTMARE_RERUN4, "NIGHTMARE_RERUN4"},
                                              {E::NIGHTMARE_RERUN5, "NIGHTMARE_RERUN5"}};
};
