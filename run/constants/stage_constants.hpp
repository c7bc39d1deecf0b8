#pragma once
// The stages' ids, copy keys and play order.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/ordered_map.hpp"
#include "run/constants/detail/id_map.hpp"
#include "run/constants/episode_stage_type.hpp"

namespace kvo::zeph {

class StageConstants {
public:
    StageConstants() = delete;

    static constexpr int32_t DEFAULT_STAGE_COUNT = 6;

    // Copy keys of the stage names; the first rerun's key ends in 2.
    static inline const platform::base::OrderedMap<EpisodeStageType, std::string> STAGE_NAME_KEY_MAP = {
        {EpisodeStageType::STAGE_1, "CP_STAGE_1"},
        {EpisodeStageType::STAGE_2, "CP_STAGE_2"},
        {EpisodeStageType::STAGE_3, "CP_STAGE_3"},
        {EpisodeStageType::STAGE_4, "CP_STAGE_4"},
        {EpisodeStageType::STAGE_5, "CP_STAGE_5"},
        {EpisodeStageType::STAGE_6, "CP_STAGE_6"},
        {EpisodeStageType::STAGE_7, "CP_STAGE_7"},
        {EpisodeStageType::STAGE_8, "CP_STAGE_8"},
        {EpisodeStageType::STAGE_9, "CP_STAGE_9"},
        {EpisodeStageType::STAGE_10, "CP_STAGE_10"},
        {EpisodeStageType::NIGHTMARE, "CP_STAGE_NIGHTMARE"},
        {EpisodeStageType::NIGHTMARE_RERUN1, "CP_STAGE_NIGHTMARE_2"},
        {EpisodeStageType::NIGHTMARE_RERUN2, "CP_STAGE_NIGHTMARE_3"},
        {EpisodeStageType::NIGHTMARE_RERUN3, "CP_STAGE_NIGHTMARE_4"},
        {EpisodeStageType::NIGHTMARE_RERUN4, "CP_STAGE_NIGHTMARE_5"},
        {EpisodeStageType::NIGHTMARE_RERUN5, "CP_STAGE_NIGHTMARE_6"},
    };

    // Play position → stage.
    static constexpr std::array<EpisodeStageType, 16> EpisodeStageNumericMap = {
        EpisodeStageType::STAGE_1,          EpisodeStageType::STAGE_2,
        EpisodeStageType::STAGE_3,          EpisodeStageType::STAGE_4,
        EpisodeStageType::STAGE_5,          EpisodeStageType::STAGE_6,
        EpisodeStageType::STAGE_7,          EpisodeStageType::STAGE_8,
        EpisodeStageType::STAGE_9,          EpisodeStageType::STAGE_10,
        EpisodeStageType::NIGHTMARE,        EpisodeStageType::NIGHTMARE_RERUN1,
        EpisodeStageType::NIGHTMARE_RERUN2, EpisodeStageType::NIGHTMARE_RERUN3,
        EpisodeStageType::NIGHTMARE_RERUN4, EpisodeStageType::NIGHTMARE_RERUN5,
    };

    static std::string GetIDForType(EpisodeStageType stage) {
        return detail::IdForValue(STAGE_ID_MAP, stage);
    }
    static EpisodeStageType GetTypeForID(std::string_view id) {
        return detail::ValueForId(STAGE_ID_MAP, id, "STAGE_ID_MAP");
    }

    // The stage's play position (the inverse of EpisodeStageNumericMap); another value logs an
    // error and gives the value itself.
    static int32_t EpisodeStageToInt(EpisodeStageType stage);

    // NIGHTMARE or one of the rerun nightmares.
    static bool IsNightmareStage(EpisodeStageType stage);

private:
    static constexpr detail::IdMap<EpisodeStageType, 16> STAGE_ID_MAP = {{
        {EpisodeStageType::STAGE_1, "stage_1"},
        {EpisodeStageType::STAGE_2, "stage_2"},
        {EpisodeStageType::STAGE_3, "stage_3"},
        {EpisodeStageType::STAGE_4, "stage_4"},
        {EpisodeStageType::STAGE_5, "stage_5"},
        {EpisodeStageType::STAGE_6, "stage_6"},
        {EpisodeStageType::STAGE_7, "stage_7"},
        {EpisodeStageType::STAGE_8, "stage_8"},
        {EpisodeStageType::STAGE_9, "stage_9"},
        {EpisodeStageType::STAGE_10, "stage_10"},
        {EpisodeStageType::NIGHTMARE, "stage_nightmare"},
        {EpisodeStageType::NIGHTMARE_RERUN1, "stage_nightmare1"},
        {EpisodeStageType::NIGHTMARE_RERUN2, "stage_nightmare2"},
        {EpisodeStageType::NIGHTMARE_RERUN3, "stage_nightmare3"},
        {EpisodeStageType::NIGHTMARE_RERUN4, "stage_nightmare4"},
        {EpisodeStageType::NIGHTMARE_RERUN5, "stage_nightmare5"},
    }};
};

}  // namespace kvo::zeph
