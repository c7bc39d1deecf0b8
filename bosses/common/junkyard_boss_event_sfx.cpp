/*
 * Turns the Junkyard boss's animation events, which arrive as method names, into sounds. One pair
 * of names resumes and pauses the held roll loop; the other names go to the base class, which gets
 * this boss's one-shots through OneShots. onStart has to come before the events, because it
 * prepares the loop they act on.
 */
#include "bosses/common/junkyard_boss_event_sfx.hpp"

namespace kvo::zeph {

const std::vector<BossEventSFX::OneShot>& JunkyardBossEventSFX::Table() {
    // Built once, on the first call, and returned by reference, so all instances share it. A row
    // gives the event's name, its clips and its audio group, with a guard on jump and land alone.
    // The names are what the animation clips send, so renaming one here cuts the sound off from
    // its event. The resurrection anger plays the same clip as the large angry event, but in the
    // SFX group instead of Boss.
    static const std::vector<OneShot> table = {
        {"PlaySFXJunkyardBossStep", {"WhirrikStep.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossJump", {"WhirrikJump.asset"}, AudioGroup::Boss, Guard::JUMP},
        {"PlaySFXJunkyardBossLand", {"WhirrikLand.asset"}, AudioGroup::Boss, Guard::LAND},
        {"PlaySFXJunkyardBossAngrySmall", {"WhirrikAngrySmall.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossAngryMedium", {"WhirrikAngryMedium.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossAngryLarge", {"WhirrikAngryLarge.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossAngerBang", {"WhirrikAngryBang.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossAngerBangLid", {"WhirrikAngryBangLid.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossHurtSmall", {"WhirrikHurtSmall.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossHurtMedium", {"WhirrikHurtMedium.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossHurtExtra", {"WhirrikHurtClang.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossHurtLarge01", {"WhirrikHurtLarge.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossHurtLarge02", {"WhirrikHurtLargeWhipAround.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossHurtLarge03", {"WhirrikHurtLargeBang.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossAttackRollingAirSpin", {"WhirrikAttackRollAirWhip.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossAttackRollingFall", {"WhirrikAttackRollDrop.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossAttackRollingAttack", {"WhirrikAttackRollSmash.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossAttackRollingGetUp", {"WhirrikAttackRollStandUp.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossAttackSmashGrab", {"WhirrikAttackSmashDrawWeapon.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossAttackSmashSlam", {"WhirrikAttackSmash.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossAttackThrowGrab", {"WhirrikAttackThrowDrawWeapon.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossAttackThrowLand", {"WhirrikAttackThrowLand.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossAttackThrowUtensil", {"WhirrikAttackThrowUtensil.asset"}, AudioGroup::Boss},
        {"RunAway01Stop", {"WhirrikRunAway01Stop.asset"}, AudioGroup::SFX},
        {"RunAway02Tantrum", {"WhirrikRunAway02Tantrum.asset"}, AudioGroup::SFX},
        {"RunAway03OutOfBreath", {"WhirrikRunAway03OutOfBreath.asset"}, AudioGroup::SFX},
        {"PlaySFXJunkyardBossWinGrab", {"WhirrikWinGrabCharacter.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossWinSlice", {"WhirrikWinSpear.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossWinCutUp", {"WhirrikWinShoveInside.asset"}, AudioGroup::Boss},
        {"PlaySFXJunkyardBossDeath", {"WhirrikDeath.asset"}, AudioGroup::Boss},
        {"ResurrectionAnger", {"WhirrikAngryLarge.asset"}, AudioGroup::SFX},
        {"ResurrectionOutro", {"BossResurrectionOutro.asset"}, AudioGroup::SFX},
    };
    return table;
}

bool JunkyardBossEventSFX::Invoke(const std::string& method) {
    // The loop's two names have no row in the table, so they are caught before the base class sees
    // them. A true result means the name was handled here.
    if (InvokeHeldLoop(method, RESUME_METHOD, PAUSE_METHOD)) return true;
    return BossEventSFX::Invoke(method);
}

void JunkyardBossEventSFX::onStart() {
    // The loop is started paused so that a resume event just has to let it run. The flag is true
    // for this roll loop, where the City boss's engine loop passes false.
    StartPausedLoop(ROLL_LOOP_SFX, true);
}

}  // namespace kvo::zeph
