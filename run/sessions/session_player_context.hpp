#pragma once
// What the run-state records read from (and consume in) the player record beyond the character
// level, which they take from DefinitionContext: the pre-game boost, whether any level was
// beaten, ability levels and the loadout. The application installs itself with SetCurrent;
// without one the records see a new player's record.
#include <cstdint>
#include <vector>

#include "run/constants/ability_type.hpp"

namespace kvo::zeph {

class SessionPlayerContext {
public:
    virtual ~SessionPlayerContext() = default;

    // The installed context, or null.
    static SessionPlayerContext* Current();
    // Installs the context (null removes it). The caller keeps it alive while installed.
    static void SetCurrent(SessionPlayerContext* context);

    virtual bool HasPreGameBoost() = 0;
    virtual void ConsumePreGameBoost() = 0;
    virtual bool HasUserBeatenAnyLevel() = 0;
    virtual int32_t GetAbilityLevel(AbilityType type) = 0;
    virtual std::vector<AbilityType> GetAbilityLoadout() = 0;
};

}  // namespace kvo::zeph
