#pragma once
// The kills card's row of one minion type.
#include <string>

#include "run/constants/minion_type.hpp"
#include "ui/run/abstract_enemy_details_control.hpp"

namespace kvo::zeph {

class MinionDetailsControl : public AbstractEnemyDetailsControl {
public:
    static constexpr const char* TEMPLATE_ID = "MinionDetailsControl_VProc.template";
    static constexpr const char* SPRITE_LOOKUP_ID = "LibraryGameOverUIAssets_VUSpriteLookup.template";

    // The type's rewards per kill; the count is always shown.
    void Init(MinionType minionType, int32_t killCount);
    // Throws std::invalid_argument for a type without a portrait.
    static std::string GetPortraitName(MinionType minionType);
    float KillRollRate() const override { return 20.0f; }
};

}  // namespace kvo::zeph
