#pragma once
// The City boss's event sounds: a held engine loop, resumed and paused by the clips.
#include <string>
#include <vector>

#include "bosses/common/boss_event_sfx.hpp"

namespace kvo::zeph {

class CityBossEventSFX : public BossEventSFX {
public:
    static constexpr const char* ENGINE_LOOP_SFX = "BrimbleEngineIdle.asset";
    static constexpr const char* RESUME_METHOD = "ResumeSFXCityBossEngineRunning";
    static constexpr const char* PAUSE_METHOD = "PauseSFXCityBossEngineRunning";
    static constexpr const char* REV_METHOD = "PlaySFXCityBossEngineRev";

    // The one-shot methods.
    static const std::vector<OneShot>& Table();

    bool Invoke(const std::string& method) override;
    void onStart() override;

protected:
    const std::vector<OneShot>& OneShots() const override { return Table(); }
};

}  // namespace kvo::zeph
