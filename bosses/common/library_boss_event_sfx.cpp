/*
 * Maps the Library boss's animation events to sounds, with two of them tied together. The pressure
 * event acquires a source and holds it; the fire event releases it and plays the shot. Other names
 * go to the base class and the one-shot table. No loop is prepared at start, unlike for the City
 * and Junkyard bosses: this one is acquired on demand.
 */
#include "bosses/common/library_boss_event_sfx.hpp"

#include "actors/run_host.hpp"
#include "framework/audio/engine_audio_source_adapter.hpp"

namespace kvo::zeph {

const std::vector<BossEventSFX::OneShot>& LibraryBossEventSFX::Table() {
    // Both step events share one clip, and the win smash is the one row with two clips, a thud and
    // a squish.
    static const std::vector<OneShot> table = {
        {"PlaySFXLibraryBossStep01", {"FolianStep.asset"}, AudioGroup::Boss},
        {"PlaySFXLibraryBossStep02", {"FolianStep.asset"}, AudioGroup::Boss},
        {"PlaySFXLibraryBossJump", {"FolianJump.asset"}, AudioGroup::Boss, Guard::JUMP},
        {"PlaySFXLibraryBossLand", {"FolianLand.asset"}, AudioGroup::Boss, Guard::LAND},
        {"PlaySFXLibraryBossSlide", {"FolianSlide.asset"}, AudioGroup::Boss},
        {"PlaySFXLibraryBossHurtSmall", {"FolianHurtSmall.asset"}, AudioGroup::Boss},
        {"PlaySFXLibraryBossHurtMedium", {"FolianHurtMedium.asset"}, AudioGroup::Boss},
        {"PlaySFXLibraryBossHurtLarge", {"FolianHurtLarge.asset"}, AudioGroup::Boss},
        {"PlaySFXLibraryBossAngrySmall", {"FolianAngrySmall.asset"}, AudioGroup::Boss},
        {"PlaySFXLibraryBossAngryMedium", {"FolianAngryMedium.asset"}, AudioGroup::Boss},
        {"PlaySFXLibraryBossAngryLarge", {"FolianAngryLarge.asset"}, AudioGroup::Boss},
        {"PlaySFXLibraryBossAttackGunGrab", {"FolianAttackShootDrawWeapon.asset"}, AudioGroup::Boss},
        {"PlaySFXLibraryBossAttackGunPutAway", {"FolianAttackShootStowWeapon.asset"}, AudioGroup::Boss},
        {"PlaySFXLibraryBossAttackInkCork", {"FolianAttackArtilleryInsertCork.asset"}, AudioGroup::Boss},
        {"PlaySFXLibraryBossAttackPenReach", {"FolianAttackSmashPenReach.asset"}, AudioGroup::Boss},
        {"PlaySFXLibraryBossAttackPenReveal", {"FolianAttackSmashDrawWeapon.asset"}, AudioGroup::Boss},
        {"PlaySFXLibraryBossAttackPenCock", {"FolianAttackSmashCockWeapon.asset"}, AudioGroup::Boss},
        {"PlaySFXLibraryBossAttackPenSlam", {"FolianAttackSmash.asset"}, AudioGroup::Boss},
        {"RunAway01FistShake", {"FolianRunAway01FistShake.asset"}, AudioGroup::SFX},
        {"RunAway02Tired", {"FolianRunAway02Tired.asset"}, AudioGroup::SFX},
        {"RunAway03SpinAround", {"FolianRunAway03SpinAround.asset"}, AudioGroup::SFX},
        {"PlaySFXLibraryBossWinSmash", {"FolianWinThud.asset", "FolianWinSquish.asset"}, AudioGroup::SFX},
        {"PlaySFXLibraryBossWinLaugh", {"FolianWinLaugh.asset"}, AudioGroup::SFX},
        {"ResurrectionAnger", {"FolianAngryLarge.asset"}, AudioGroup::SFX},
        {"ResurrectionOutro", {"BossResurrectionOutro.asset"}, AudioGroup::SFX},
    };
    return table;
}

bool LibraryBossEventSFX::Invoke(const std::string& method) {
    if (method == PRESSURE_METHOD) {
        RunHost* host = RunHost::Current();
        // A repeated pressure event keeps the source already held; acquiring another would
        // overwrite the pointer to the first. With no host there is nothing to play on, yet the
        // event still counts as handled.
        if (m_HeldSource || !host) return true;
        m_HeldSource = host->AcquireAudioAdapter(PRESSURE_LOOP_SFX, AudioGroup::Boss);
        if (m_HeldSource) m_HeldSource->Play(-1, 0.0f);
        return true;
    }
    if (method == FIRE_METHOD) {
        // Released before the shot so that the pressure sound ends as the cork is fired. A fire
        // event with no pressure before it still plays the cue.
        ReleaseHeldSource();
        PlayCue(FIRE_SFX, AudioGroup::Boss);
        return true;
    }
    return BossEventSFX::Invoke(method);
}

}  // namespace kvo::zeph
