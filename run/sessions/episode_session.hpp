#pragma once
// The episode and stage a run plays.
#include <memory>
#include <utility>

#include "framework/data/v_abstract_data_vo.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/stage_definition.hpp"

namespace kvo::zeph {

class EpisodeSession : public velmo::VAbstractDataVO {
public:
    EpisodeSession() = default;
    EpisodeSession(std::shared_ptr<EpisodeDefinition> definition,
                   std::shared_ptr<kvo::zeph::StageDefinition> stage)
        : Definition(std::move(definition)), StageDefinition(std::move(stage)) {}

    std::shared_ptr<EpisodeDefinition> Definition;
    std::shared_ptr<kvo::zeph::StageDefinition> StageDefinition;
};

}  // namespace kvo::zeph
