#pragma once
// One row of the stats prompt: a global row, or a row of one episode's section.
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class StatsCellVO : public velmo::VAbstractDataVO {
public:
    StatsCellVO() = default;
    StatsCellVO(bool hasParent, std::string episodeID)
        : HasParent(hasParent), EpisodeID(std::move(episodeID)) {}

    bool HasParent = false;
    // The section's episode id; empty for global rows.
    std::string EpisodeID;
    std::string StatisticName;
    // Already formatted.
    std::string StatisticValue;
};

}  // namespace kvo::zeph
