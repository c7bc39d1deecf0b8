/*
 * Links a boss's animation event names to sounds. Starting sets up a paused run loop. Each name
 * passed to Invoke is offered first to the resume and pause handling of that loop, and a name it
 * does not take goes on to the base class, which gets the one-shot table through OneShots().
 */
#include "bosses/common/pirate_boss_event_sfx.hpp"

#include <cstdint>

#include "util/game_debug_util.hpp"

namespace kvo::zeph {

// The table is built on the first call and then shared by each instance, so the returned reference
// stays valid and nothing is rebuilt per event.
const std::vector<BossEventSFX::OneShot>& PirateBossEventSFX::Table() {
    // Only the jump and land rows name a guard. Two names may share an asset:
    // MorvathAngryLong.asset serves PlaySFXPirateBossAngryLong in the Boss group and
    // ResurrectionAnger in the SFX group, so swapping that file changes both moments.
    static const std::vector<OneShot> table = {
        {"PlaySFXPirateBossJump", {"MorvathJump.asset"}, AudioGroup::Boss, Guard::JUMP},
        {"PlaySFXPirateBossLand", {"MorvathLand.asset"}, AudioGroup::Boss, Guard::LAND},
        {"PlaySFXPirateBossHurtSmall", {"MorvathHurtSmall.asset"}, AudioGroup::Boss},
        {"PlaySFXPirateBossHurtMedium", {"MorvathHurtMedium.asset"}, AudioGroup::Boss},
        {"PlaySFXPirateBossHurtLarge", {"MorvathHurtLarge.asset"}, AudioGroup::Boss},
        {"PlaySFXPirateBossAngryShort", {"MorvathAngryShort.asset"}, AudioGroup::Boss},
        {"PlaySFXPirateBossAngryLong", {"MorvathAngryLong.asset"}, AudioGroup::Boss},
        {"PlaySFXPirateBossAttackTentacleUp", {"MorvathAttackTentacleWhip.asset"}, AudioGroup::Boss},
        {"PlaySFXPirateBossAttackTentacleDown", {"MorvathAttackTentacleSlam.asset"}, AudioGroup::Boss},
        {"PlaySFXPirateBossMouthOpen", {"MorvathMouthOpen.asset"}, AudioGroup::Boss},
        {"PlaySFXPirateBossMouthClose", {"MorvathMouthClose.asset"}, AudioGroup::Boss},
        {"RunAway01BigChomp", {"MorvathRunAway01BigChomp.asset"}, AudioGroup::SFX},
        {"RunAway02Chomp1", {"MorvathRunAway02Chomp1.asset"}, AudioGroup::SFX},
        {"RunAway03Chomp2", {"MorvathRunAway03Chomp2.asset"}, AudioGroup::SFX},
        {"RunAway04Chomp3", {"MorvathRunAway04Chomp3.asset"}, AudioGroup::SFX},
        {"RunAway05TentaFacepalm", {"MorvathRunAway05TentaFacepalm.asset"}, AudioGroup::SFX},
        {"RunAway06HeadShake1", {"MorvathRunAway06HeadShake1.asset"}, AudioGroup::SFX},
        {"RunAway07HeadShake2", {"MorvathRunAway07HeadShake2.asset"}, AudioGroup::SFX},
        {"RunAway08HeadShake3", {"MorvathRunAway08HeadShake3.asset"}, AudioGroup::SFX},
        {"RunAway09SpinAround", {"MorvathRunAway09SpinAround.asset"}, AudioGroup::SFX},
        {"RunAway10RunAway", {"MorvathRunAway10RunAway.asset"}, AudioGroup::SFX},
        {"PlaySFXPirateBossWinGrab", {"MorvathWinGrab.asset"}, AudioGroup::SFX},
        {"PlaySFXPirateBossWinChew", {"MorvathWinChew.asset"}, AudioGroup::SFX},
        {"PlaySFXPirateBossDeath", {"MorvathDeath.asset"}, AudioGroup::SFX},
        {"ResurrectionAnger", {"MorvathAngryLong.asset"}, AudioGroup::SFX},
        {"ResurrectionOutro", {"BossResurrectionOutro.asset"}, AudioGroup::SFX},
    };
    return table;
}

bool PirateBossEventSFX::Invoke(const std::string& method) {
    // The last argument is worked out afresh on each call and is false only in
    // TRANSITION_INTO_PLAY. An empty state compares unequal to that value, so without a run boss
    // state the pause still counts. A name handled here returns early and does not reach the
    // one-shots.
    if (InvokeHeldLoop(method, RESUME_METHOD, PAUSE_METHOD,
                       RunBossState() != BossState::TRANSITION_INTO_PLAY))
        return true;
    // Landing only adds a log line, then falls through to the base class like other names. The
    // logged number is the enum's underlying value, so reordering BossState changes what the log
    // shows.
    if (method == LAND_METHOD) {
        if (const std::optional<BossState> state = RunBossState())
            GameDebugUtil::LogMessage(std::to_string(static_cast<int32_t>(*state)));
    }
    return BossEventSFX::Invoke(method);
}

// The loop is created paused, so nothing is heard until a clip sends the resume method.
void PirateBossEventSFX::onStart() {
    StartPausedLoop(RUN_LOOP_SFX, false);
}

}  // namespace kvo::zeph
