#pragma once
// The Junkyard boss's event sounds: a held roll loop at local volume 0, resumed and paused by
// the clips.
#include <string>
#include <vector>

#include "bosses/common/boss_event_sfx.hpp"

namespace kvo::zeph {

class JunkyardBossEventSFX : public BossEventSFX {
public:
    static constexpr const char* ROLL_LOOP_SFX = "WhirrikAttackRollLoop.asset";
    static constexpr const char* RESUME_METHOD = "ResumeSFXJunkyardBossAttackRolling";
    static constexpr const char* PAUSE_METHOD = "PauseSFXJunkyardBossAttackRolling";

    // The one-shot methods.
    static const std::vector<OneShot>& Table();

    bool Invoke(const std::string& method) override;
    void onStart() override;

protected:
    const std::vector<OneShot>& OneShots() const override { return Table(); }
};

}  // namespace kvo::zeph
