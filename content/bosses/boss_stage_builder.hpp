#pragma once
// Builds a boss definition from its world's values. Every world's boss runs the same stage
// progression over its own three attacks: one attack in the first stage, two in the second and
// three from the third on, intensities rising stage by stage and leg by leg, and one nightmare
// set of legs shared by every stage from STAGE_6 on.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "run/definitions/boss_definition.hpp"

namespace kvo::zeph {

class BossStageBuilder {
public:
    struct BossValues {
        std::string ID;
        std::string VisualTemplateID;
        BossType Type = BossType::TREASURE_CHEST;
        std::string EntranceID;
        std::string ExitID;
        // The world part of the asset names, e.g. "CityTaxiCab".
        std::string AssetName;
        // The world's three attacks in the order they join the fight.
        std::array<std::string, 3> Attacks;
        // The order of the three attacks in the nightmare legs, as indices into Attacks.
        std::array<int, 3> NightmareAttackOrder = {0, 1, 2};
        // The stages from STAGE_6 on that share the nightmare legs, with their secondary
        // attack frequency, in the order they are added.
        std::vector<std::pair<EpisodeStageType, float>> NightmareStages;
    };

    // STAGE_6 to STAGE_10 and NIGHTMARE, 1.0 to 1.4 and 1.0.
    static std::vector<std::pair<EpisodeStageType, float>> NightmareStagesUpToNightmare();

    // The definition with its stages, filed by stage through its decode hook.
    static std::shared_ptr<BossDefinition> Build(const BossValues& values);

    BossStageBuilder() = delete;
};

}  // namespace kvo::zeph
