#pragma once
// The Library boss's event sounds: the artillery's pressure loop is held from its event to the
// fire event.
#include <string>
#include <vector>

#include "bosses/common/boss_event_sfx.hpp"

namespace kvo::zeph {

class LibraryBossEventSFX : public BossEventSFX {
public:
    static constexpr const char* PRESSURE_LOOP_SFX = "FolianAttackArtilleryBuildPressure.asset";
    static constexpr const char* PRESSURE_METHOD = "PlaySFXLibraryBossAttackInkPressure";
    static constexpr const char* FIRE_METHOD = "PlaySFXLibraryBossAttackInkFire";
    static constexpr const char* FIRE_SFX = "FolianAttackArtilleryFireCork.asset";

    // The one-shot methods.
    static const std::vector<OneShot>& Table();

    bool Invoke(const std::string& method) override;

protected:
    const std::vector<OneShot>& OneShots() const override { return Table(); }
};

}  // namespace kvo::zeph
