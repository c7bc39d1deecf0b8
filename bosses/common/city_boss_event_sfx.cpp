/*
 * Answers the City boss's animation events, which arrive as method names, with sounds. Invoke
 * tries the held engine loop first, then swallows the rev, and passes the rest to the base class,
 * which gets the one-shot table through OneShots. onStart has to run before the events, as it sets
 * up the loop that resume and pause act on.
 */
#include "bosses/common/city_boss_event_sfx.hpp"

namespace kvo::zeph {

const std::vector<BossEventSFX::OneShot>& CityBossEventSFX::Table() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. The jump and land rows carry a guard; the others leave that field at its default.
    // Both win punches share one clip, and the resurrection anger reuses the long angry clip in
    // the SFX group.
    static const std::vector<OneShot> table = {
        {"PlaySFXCityBossJump", {"BrimbleJump.asset"}, AudioGroup::Boss, Guard::JUMP},
        {"PlaySFXCityBossLand", {"BrimbleLand.asset"}, AudioGroup::Boss, Guard::LAND},
        {"PlaySFXCityBossHurtShort", {"BrimbleHurtMedium.asset"}, AudioGroup::Boss},
        {"PlaySFXCityBossHurtLong", {"BrimbleHurtLarge.asset"}, AudioGroup::Boss},
        {"PlaySFXCityBossAngrySmall", {"BrimbleAngryShort.asset"}, AudioGroup::Boss},
        {"PlaySFXCityBossAngryMedium", {"BrimbleAngryMedium.asset"}, AudioGroup::Boss},
        {"PlaySFXCityBossAngryLarge", {"BrimbleAngryLong.asset"}, AudioGroup::Boss},
        {"PlaySFXCityBossAttackGetUp", {"BrimbleRearUp.asset"}, AudioGroup::Boss},
        {"PlaySFXCityBossAttackGetDown", {"BrimbleDropDown.asset"}, AudioGroup::Boss},
        {"PlaySFXCityBossAttackEngine", {"BrimbleEngineAttack.asset"}, AudioGroup::Boss},
        {"PlaySFXCityBossAttackTire", {"BrimbleTireAttack.asset"}, AudioGroup::Boss},
        {"RunAway01Screech", {"BrimbleRunAway01Screech.asset"}, AudioGroup::SFX},
        {"RunAway02Slam", {"BrimbleRunAway02Slam.asset"}, AudioGroup::SFX},
        {"RunAway03Menacing", {"BrimbleRunAway03Menacing.asset"}, AudioGroup::SFX},
        {"RunAway04ReverseAndSpin", {"BrimbleRunAway04ReverseAndSpin.asset"}, AudioGroup::SFX},
        {"RunAway05DriveAway", {"BrimbleRunAway05DriveAway.asset"}, AudioGroup::SFX},
        {"PlaySFXCityBossWinQuickRev", {"BrimbleWinRev.asset"}, AudioGroup::SFX},
        {"PlaySFXCityBossWinTiresOut", {"BrimbleWinTireClank.asset"}, AudioGroup::SFX},
        {"PlaySFXCityBossWinPunch01", {"BrimbleWinPunch.asset"}, AudioGroup::SFX},
        {"PlaySFXCityBossWinPunch02", {"BrimbleWinPunch.asset"}, AudioGroup::SFX},
        {"ResurrectionAnger", {"BrimbleAngryLong.asset"}, AudioGroup::SFX},
        {"ResurrectionOutro", {"BossResurrectionOutro.asset"}, AudioGroup::SFX},
    };
    return table;
}

bool CityBossEventSFX::Invoke(const std::string& method) {
    if (InvokeHeldLoop(method, RESUME_METHOD, PAUSE_METHOD)) return true;
    // The rev has no cue.
    if (method == REV_METHOD) return true;
    return BossEventSFX::Invoke(method);
}

void CityBossEventSFX::onStart() {
    StartPausedLoop(ENGINE_LOOP_SFX, false);
}

}  // namespace kvo::zeph
