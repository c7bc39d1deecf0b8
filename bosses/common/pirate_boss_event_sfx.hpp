#pragma once
// The Pirate boss's event sounds: a held run loop, resumed and paused by the clips (the pause is
// ignored while the boss enters play).
#include <string>
#include <vector>

#include "bosses/common/boss_event_sfx.hpp"

namespace kvo::zeph {

class PirateBossEventSFX : public BossEventSFX {
public:
    static constexpr const char* RUN_LOOP_SFX = "MorvathRunLoop.asset";
    static constexpr const char* RESUME_METHOD = "ResumeSFXPirateBossRunning";
    static constexpr const char* PAUSE_METHOD = "PauseSFXPirateBossRunning";
    static constexpr const char* LAND_METHOD = "PlaySFXPirateBossLand";

    // The one-shot methods.
    static const std::vector<OneShot>& Table();

    bool Invoke(const std::string& method) override;
    void onStart() override;

protected:
    const std::vector<OneShot>& OneShots() const override { return Table(); }
};

}  // namespace kvo::zeph
