#pragma once
// Animator state, clip, trigger and event names of the bosses.
#include <array>

namespace kvo::zeph {

class BossAnimationConstants {
public:
    BossAnimationConstants() = delete;

    // Animation events.
    static constexpr const char* EVENT_RANGE_CHANGE_START = "OnRangeChangeStart";
    static constexpr const char* EVENT_RANGE_CHANGE_COMPLETE = "OnRangeChangeComplete";
    static constexpr const char* EVENT_DEATH_SLOW_DOWN = "OnDeathSlowDown";
    static constexpr const char* EVENT_DEATH_COMPLETE = "OnDeathComplete";

    // Clips shared by every boss.
    static constexpr const char* CLIP_BOSS_RUNNING = "Running";
    static constexpr const char* CLIP_BOSS_RANGE_CHANGE = "RangeChange";
    static constexpr const char* CLIP_BOSS_HURT_SMALL = "Hurt_Small";
    static constexpr const char* CLIP_BOSS_HURT_MEDIUM = "Hurt_Medium";
    static constexpr const char* CLIP_BOSS_HURT_LARGE = "Hurt_Large";
    static constexpr const char* CLIP_BOSS_ANGRY_SMALL = "Angry_Small";
    static constexpr const char* CLIP_BOSS_ANGRY_MEDIUM = "Angry_Medium";
    static constexpr const char* CLIP_BOSS_ANGRY_LARGE = "Angry_Large";
    static constexpr const char* CLIP_BOSS_ATTACK_THROW_START = "AttackThrow_Start";
    static constexpr const char* CLIP_BOSS_ATTACK_THROW_LOOP = "AttackThrow_Loop";
    static constexpr const char* CLIP_BOSS_ATTACK_THROW_FINISH = "AttackThrow_Finish";
    static constexpr const char* CLIP_BOSS_ATTACK_SUMMON_START = "AttackSummon_Start";
    static constexpr const char* CLIP_BOSS_ATTACK_SUMMON_LOOP = "AttackSummon_Loop";
    static constexpr const char* CLIP_BOSS_ATTACK_SUMMON_FINISH = "AttackSummon_Finish";
    static constexpr const char* CLIP_BOSS_WIN_START = "Win_Start";
    static constexpr const char* CLIP_BOSS_WIN_LOOP = "Win_Loop";
    static constexpr const char* CLIP_BOSS_LOSE = "Lose";
    static constexpr const char* CLIP_BOSS_RUN_AWAY = "RunAway";
    static constexpr const char* CLIP_BOSS_RESURRECTION = "Resurrection";

    // Pirate clips.
    static constexpr const char* CLIP_PIRATE_ATTACK_TENTACLE_START = "AttackTentacle_Start";
    static constexpr const char* CLIP_PIRATE_ATTACK_TENTACLE_LOOP = "AttackTentacle_Loop";
    static constexpr const char* CLIP_PIRATE_ATTACK_TENTACLE_FINISH = "AttackTentacle_Finish";
    static constexpr const char* CLIP_PIRATE_ATTACK_SHOOTING_START = "AttackShooting_Start";
    static constexpr const char* CLIP_PIRATE_ATTACK_SHOOTING_ANTIC_LOOP = "AttackShooting_AnticLoop";
    static constexpr const char* CLIP_PIRATE_ATTACK_SHOOTING_ENTER_ATTACK = "AttackShooting_EnterAttack";
    static constexpr const char* CLIP_PIRATE_ATTACK_SHOOTING_ATTACK_LOOP = "AttackShooting_AttackLoop";
    static constexpr const char* CLIP_PIRATE_ATTACK_SHOOTING_FINISH = "AttackShooting_Finish";
    static constexpr const char* CLIP_PIRATE_ATTACK_SHOWER_START = "AttackShower_Start";
    static constexpr const char* CLIP_PIRATE_ATTACK_SHOWER_ANTIC_LOOP = "AttackShower_AnticLoop";
    static constexpr const char* CLIP_PIRATE_ATTACK_SHOWER_ENTER_ATTACK = "AttackShower_EnterAttack";
    static constexpr const char* CLIP_PIRATE_ATTACK_SHOWER_ATTACK_LOOP = "AttackShower_AttackLoop";
    static constexpr const char* CLIP_PIRATE_ATTACK_SHOWER_FINISH = "AttackShower_Finish";

    // City clips.
    static constexpr const char* CLIP_CITY_ATTACK_TIRE_START = "AttackTire_Start";
    static constexpr const char* CLIP_CITY_ATTACK_TIRE_LOOP = "AttackTire_Loop";
    static constexpr const char* CLIP_CITY_ATTACK_TIRE_FINISH = "AttackTire_Finish";
    static constexpr const char* CLIP_CITY_ATTACK_EYEBEAM_START = "AttackEyebeam_Start";
    static constexpr const char* CLIP_CITY_ATTACK_EYEBEAM_ANTIC_LOOP = "AttackEyebeam_AnticLoop";
    static constexpr const char* CLIP_CITY_ATTACK_EYEBEAM_ENTER_ATTACK = "AttackEyebeam_EnterAttack";
    static constexpr const char* CLIP_CITY_ATTACK_EYEBEAM_ATTACK_LOOP = "AttackEyebeam_AttackLoop";
    static constexpr const char* CLIP_CITY_ATTACK_EYEBEAM_FINISH = "AttackEyebeam_Finish";
    static constexpr const char* CLIP_CITY_ATTACK_ENGINE_START = "AttackEngine_Start";
    static constexpr const char* CLIP_CITY_ATTACK_ENGINE_ANTIC_LOOP = "AttackEngine_AnticLoop";
    static constexpr const char* CLIP_CITY_ATTACK_ENGINE_ENTER_ATTACK = "AttackEngine_EnterAttack";
    static constexpr const char* CLIP_CITY_ATTACK_ENGINE_ATTACK_LOOP = "AttackEngine_AttackLoop";
    static constexpr const char* CLIP_CITY_ATTACK_ENGINE_FINISH = "AttackEngine_Finish";

    // Junkyard clips.
    static constexpr const char* CLIP_JUNKYARD_ATTACK_SMASH_START = "AttackSmash_Start";
    static constexpr const char* CLIP_JUNKYARD_ATTACK_SMASH_LOOP = "AttackSmash_Loop";
    static constexpr const char* CLIP_JUNKYARD_ATTACK_SMASH_FINISH = "AttackSmash_Finish";
    static constexpr const char* CLIP_JUNKYARD_ATTACK_JAVELIN_START = "AttackJavelin_Start";
    static constexpr const char* CLIP_JUNKYARD_ATTACK_JAVELIN_LOOP = "AttackJavelin_Loop";
    static constexpr const char* CLIP_JUNKYARD_ATTACK_JAVELIN_FINISH = "AttackJavelin_Finish";
    static constexpr const char* CLIP_JUNKYARD_ATTACK_ROLLER_START = "AttackRoller_Start";
    static constexpr const char* CLIP_JUNKYARD_ATTACK_ROLLER_ANTIC_LOOP = "AttackRoller_AnticLoop";
    static constexpr const char* CLIP_JUNKYARD_ATTACK_ROLLER_ENTER_ATTACK = "AttackRoller_EnterAttack";
    static constexpr const char* CLIP_JUNKYARD_ATTACK_ROLLER_ATTACK_LOOP = "AttackRoller_AttackLoop";
    static constexpr const char* CLIP_JUNKYARD_ATTACK_ROLLER_FINISH = "AttackRoller_Finish";

    // Library clips.
    static constexpr const char* CLIP_LIBRARY_ATTACK_SLASHING_START = "AttackSlashing_Start";
    static constexpr const char* CLIP_LIBRARY_ATTACK_SLASHING_LOOP = "AttackSlashing_Loop";
    static constexpr const char* CLIP_LIBRARY_ATTACK_SLASHING_FINISH = "AttackSlashing_Finish";
    static constexpr const char* CLIP_LIBRARY_ATTACK_GUNNING_START = "AttackGunning_Start";
    static constexpr const char* CLIP_LIBRARY_ATTACK_GUNNING_ANTIC_LOOP = "AttackGunning_AnticLoop";
    static constexpr const char* CLIP_LIBRARY_ATTACK_GUNNING_ENTER_ATTACK = "AttackGunning_EnterAttack";
    static constexpr const char* CLIP_LIBRARY_ATTACK_GUNNING_ATTACK_LOOP = "AttackGunning_AttackLoop";
    static constexpr const char* CLIP_LIBRARY_ATTACK_GUNNING_FINISH = "AttackGunning_Finish";
    static constexpr const char* CLIP_LIBRARY_ATTACK_ARTILLERY_START = "AttackArtillery_Start";
    static constexpr const char* CLIP_LIBRARY_ATTACK_ARTILLERY_ANTIC_LOOP = "AttackArtillery_AnticLoop";
    static constexpr const char* CLIP_LIBRARY_ATTACK_ARTILLERY_ENTER_ATTACK = "AttackArtillery_EnterAttack";
    static constexpr const char* CLIP_LIBRARY_ATTACK_ARTILLERY_ATTACK_LOOP = "AttackArtillery_AttackLoop";
    static constexpr const char* CLIP_LIBRARY_ATTACK_ARTILLERY_FINISH = "AttackArtillery_Finish";

    // Triggers.
    static constexpr const char* TRIGGER_RUNNING = "Running";
    static constexpr const char* TRIGGER_RANGE_CHANGE = "RangeChange";
    static constexpr const char* TRIGGER_HURT_SMALL = "Hurt_Small";
    static constexpr const char* TRIGGER_HURT_MEDIUM = "Hurt_Medium";
    static constexpr const char* TRIGGER_HURT_LARGE = "Hurt_Large";
    static constexpr const char* TRIGGER_ANGRY_SMALL = "Angry_Small";
    static constexpr const char* TRIGGER_ANGRY_MEDIUM = "Angry_Medium";
    static constexpr const char* TRIGGER_ANGRY_LARGE = "Angry_Large";
    static constexpr const char* TRIGGER_ATTACK_THROW_START = "AttackThrow_Start";
    static constexpr const char* TRIGGER_ATTACK_SUMMON_START = "AttackSummon_Start";
    static constexpr const char* TRIGGER_ATTACK_FINISH = "Attack_Finish";
    static constexpr const char* TRIGGER_WIN = "Win";
    static constexpr const char* TRIGGER_LOSE = "Lose";
    static constexpr const char* TRIGGER_RUN_AWAY = "RunAway";
    static constexpr const char* TRIGGER_RESURRECTION = "Resurrection";
    static constexpr const char* TRIGGER_PIRATE_TENTACLE_START = "AttackTentacle_Start";
    static constexpr const char* TRIGGER_PIRATE_SHOOTING_START = "AttackShooting_Start";
    static constexpr const char* TRIGGER_PIRATE_SHOOTING_ENTER_ATTACK = "AttackShooting_EnterAttack";
    static constexpr const char* TRIGGER_PIRATE_SHOWER_START = "AttackShower_Start";
    static constexpr const char* TRIGGER_PIRATE_SHOWER_ENTER_ATTACK = "AttackShower_EnterAttack";
    static constexpr const char* TRIGGER_CITY_TIRE_START = "AttackTire_Start";
    static constexpr const char* TRIGGER_CITY_EYEBEAM_START = "AttackEyebeam_Start";
    static constexpr const char* TRIGGER_CITY_EYEBEAM_ENTER_ATTACK = "AttackEyebeam_EnterAttack";
    static constexpr const char* TRIGGER_CITY_ENGINE_START = "AttackEngine_Start";
    static constexpr const char* TRIGGER_CITY_ENGINE_ENTER_ATTACK = "AttackEngine_EnterAttack";
    static constexpr const char* TRIGGER_JUNKYARD_SMASH_START = "AttackSmash_Start";
    static constexpr const char* TRIGGER_JUNKYARD_JAVELIN_START = "AttackJavelin_Start";
    static constexpr const char* TRIGGER_JUNKYARD_ROLLER_START = "AttackRoller_Start";
    static constexpr const char* TRIGGER_JUNKYARD_ROLLER_ENTER_ATTACK = "AttackRoller_EnterAttack";
    static constexpr const char* TRIGGER_LIBRARY_SLASHING_START = "AttackSlashing_Start";
    static constexpr const char* TRIGGER_LIBRARY_ARTILLERY_START = "AttackArtillery_Start";
    static constexpr const char* TRIGGER_LIBRARY_ARTILLERY_ENTER_ATTACK = "AttackArtillery_EnterAttack";
    static constexpr const char* TRIGGER_LIBRARY_GUNNING_START = "AttackGunning_Start";
    static constexpr const char* TRIGGER_LIBRARY_GUNNING_ENTER_ATTACK = "AttackGunning_EnterAttack";

    // Face triggers.
    static constexpr const char* TRIGGER_FACE_NORMAL_FACE = "Normal_Face";
    static constexpr const char* TRIGGER_FACE_BLINK = "Blink";
    static constexpr const char* TRIGGER_FACE_ANGRY_FACE = "Angry_Face";
    static constexpr const char* TRIGGER_FACE_HURT_FACE = "Hurt_Face";
    static constexpr const char* TRIGGER_FACE_FORCE_FACE = "Force_Face";
    static constexpr const char* TRIGGER_FACE_DEAD_FACE = "Dead_Face";

    // Reset on the boss's animator by a boss command before it sets its own.
    static constexpr std::array<const char*, 24> STATE_SPECIFIC_TRIGGERS = {
        "AttackTentacle_Start",
        "AttackShooting_Start",
        "AttackShooting_EnterAttack",
        "AttackShower_Start",
        "AttackShower_EnterAttack",
        "AttackTire_Start",
        "AttackEyebeam_Start",
        "AttackEyebeam_EnterAttack",
        "AttackEngine_Start",
        "AttackEngine_EnterAttack",
        "AttackSmash_Start",
        "AttackJavelin_Start",
        "AttackRoller_Start",
        "AttackRoller_EnterAttack",
        "AttackSlashing_Start",
        "AttackArtillery_Start",
        "AttackArtillery_EnterAttack",
        "AttackGunning_Start",
        "AttackGunning_EnterAttack",
        "AttackThrow_Start",
        "AttackSummon_Start",
        "Attack_Finish",
        "RangeChange",
        "Resurrection",
    };
};

}  // namespace kvo::zeph
