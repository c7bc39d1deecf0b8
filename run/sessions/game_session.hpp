#pragma once
// The state of one run: the played episode, stage, character and boss, the active ability, the
// run's counters, statistics and earnings, and a statistics clock. The HUD, the game-over prompt,
// the boss and the minions observe its "BINDING_" events.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/render/material.hpp"
#include "run/constants/ability_type.hpp"
#include "run/constants/lane.hpp"
#include "run/constants/minion_type.hpp"
#include "run/constants/weapon_size.hpp"
#include "run/definitions/ability_definition.hpp"
#include "run/definitions/boss_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/minion_definition.hpp"
#include "run/sessions/boss_session.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/damage_type.hpp"
#include "run/sessions/episode_session.hpp"

namespace kvo::zeph {

class LibraryLoader;

class GameSession : public velmo::VAbstractDataVO {
public:
    // True from the construction of the game-main screen to its disposal.
    static bool IS_IN_GAME;

    static constexpr int32_t INITIAL_GAME_PHASE = 1;
    // The gold Vuzez Edir material of a run with fortune is built from these assets.
    static constexpr const char* GOLD_LIBRARY = "LibraryGoldMaterial";
    static constexpr const char* GOLD_CUBE_MAP = "GoldReflection.png";
    static constexpr const char* GOLD_BASE_MATERIAL = "Common_Items_Atlas.mat";
    static constexpr const char* GOLD_SHADER = "ZEPH/Gold";
    static constexpr const char* GOLD_CUBE_MAP_PROPERTY = "_CubeMap";
    static constexpr int64_t INITIAL_REVIVE_MULTIPLIER = 1;

    static constexpr const char* BINDING_VUZEZ_EDIR_UPDATED = "BINDING_VUZEZ_EDIR_UPDATED";
    static constexpr const char* BINDING_EXPERIENCE_POINTS_UPDATED = "BINDING_EXPERIENCE_POINTS_UPDATED";
    static constexpr const char* BINDING_PROGRESS_UPDATED = "BINDING_PROGRESS_UPDATED";
    static constexpr const char* BINDING_REVIVE_MULTIPLIER_UPDATED = "BINDING_REVIVE_MULTIPLIER_UPDATED";
    static constexpr const char* BINDING_ENERGY_UPDATED = "BINDING_ENERGY_UPDATED";
    static constexpr const char* BINDING_ABILITY_ACTIVATED = "BINDING_ABILITY_ACTIVATED";
    static constexpr const char* BINDING_ABILITY_ENDED = "BINDING_ABILITY_ENDED";
    static constexpr const char* BINDING_GAME_OVER = "BINDING_GAME_OVER";
    static constexpr const char* BINDING_REVIVE = "BINDING_REVIVE";
    static constexpr const char* BINDING_NIGHTMARE_RESET = "BINDING_NIGHTMARE_RESET";

    // Counters at 0, one minion kill counter per minion kind, game phase 1, revive multiplier 1;
    // starts loading the gold material when the loadout holds FORTUNE. A new run's state also
    // starts the actor session ids over.
    explicit GameSession(std::shared_ptr<GameDefinition> definition);
    ~GameSession() override;

    std::shared_ptr<kvo::zeph::CharacterSession> CharacterSession;
    std::shared_ptr<kvo::zeph::BossSession> BossSession;
    std::shared_ptr<kvo::zeph::EpisodeSession> EpisodeSession;
    std::shared_ptr<GameDefinition> Definition;

    // The ability now active, or null.
    const std::shared_ptr<AbilityDefinition>& ActiveAbilityDefinition() const {
        return m_ActiveAbilityDefinition;
    }
    // Set when the player accepts a revive.
    bool IsRevive = false;
    // The gold material of Vuzez Edir pickups once loaded (Fortune in the loadout), else null.
    const std::shared_ptr<platform::render::Material>& GoldVuzezEdirMaterial() const {
        return m_GoldVuzezEdirMaterial;
    }

    int32_t BossKillCounter() const { return static_cast<int32_t>(m_BossKillCounter); }
    void SetBossKillCounter(int32_t value) { m_BossKillCounter = value; }

    int32_t DamageDealt = 0;
    int32_t DamageReceived = 0;
    int32_t DamageBlocked = 0;
    int32_t DamageHealed = 0;
    // Read by DifficultyScaling; nothing changes it.
    int32_t DifficultyScalingTier = 0;
    int32_t JumpCount = 0;

    // Metres in thousandths; a write counts only while the statistics clock runs.
    double MetersTravelled() const { return double(m_MetersTravelled) / 1000.0; }
    void SetMetersTravelled(double value);

    int32_t VuzezEdirFromPickups() const { return static_cast<int32_t>(m_VuzezEdirFromPickups); }
    void SetVuzezEdirFromPickups(int32_t value);
    int32_t VuzezEdirFromKills() const { return static_cast<int32_t>(m_VuzezEdirFromKills); }
    void SetVuzezEdirFromKills(int32_t value);
    int32_t ExperiencePointsCollected() const { return static_cast<int32_t>(m_ExperiencePointsCollected); }
    void SetExperiencePointsCollected(int32_t value);
    int64_t ReviveMultiplier() const { return m_ReviveMultiplier; }
    void SetReviveMultiplier(int64_t value);
    int32_t EnergyFromPickups() const { return static_cast<int32_t>(m_EnergyFromPickups); }
    void SetEnergyFromPickups(int32_t value);

    // The weapon id a collectable pickup unlocked in this run, or empty.
    std::string CollectableUnlockedFromPickups;
    int32_t GamePhase = INITIAL_GAME_PHASE;
    DamageType LastDamageType = DamageType::NONE;
    std::map<DamageType, int32_t> DamageMap;

    // Ignored for NONE.
    void TrackDamage(DamageType type, int32_t amount);
    void TrackWeaponThrow(WeaponSize size);
    int32_t GetWeaponsThrownCount(WeaponSize size) const;
    int32_t GetAbilityUseCount(AbilityType type) const;
    // Throws std::out_of_range for a kind without a counter.
    int32_t GetMinionKillCount(MinionType type) const;

    void TrackLaneChange(Lane lane);
    void TrackJump();
    int32_t GetSecondsInLane(Lane lane) const;
    // The longest stretches in whole seconds (halves to even), the running one included.
    int32_t MostSecondsWithoutChangingLanes() const;
    int32_t MostSecondsWithoutJumping() const;

    // Throws std::out_of_range for a minion id without a counter.
    void AwardMinionKill(const MinionDefinition& minion);
    void AwardBossKill(const BossDefinition& boss);

    // Logs an error and changes nothing while another ability is active.
    void ActivateAbility(std::shared_ptr<AbilityDefinition> ability);
    void EndActiveAbility();

    void HandleGameOver();
    void HandleRevive();
    void HandleNightmareBossReset();

    // The statistics clock counts scaled run time while started.
    void StartStatsTimer();
    void PauseStatsTimer();
    bool IsStatsTimerRunning() const { return m_IsStatsTimerRunning; }

    void AdvanceGamePhase() { GamePhase += 1; }
    void ResetGamePhase() { GamePhase = INITIAL_GAME_PHASE; }

    // Boss kills × the boss's NightmareModeDamagePerBossKillIncrease.
    int32_t NightmareDamageModifier() const;
    // Boss kills × the boss's NightmareBonusMultiplierPerKill on a nightmare stage, else 0.
    float NightmareBonusMultiplier() const;
    int32_t TotalVuzezEdirObtained() const { return VuzezEdirFromPickups() + VuzezEdirFromKills(); }

protected:
    // Stops the statistics clock and disposes the gold loader if it is still loading.
    void DisposeSelf() override;

private:
    void Dispatch(const char* name);
    void HandleStatsTimerDeltaTime(float deltaTime);
    void StartGoldMaterialLoad();
    void HandleGoldMaterialLoaded();

    std::shared_ptr<AbilityDefinition> m_ActiveAbilityDefinition;
    uint32_t m_ActiveAbilityTimerId = 0;
    std::shared_ptr<platform::render::Material> m_GoldVuzezEdirMaterial;
    std::shared_ptr<LibraryLoader> m_GoldLoader;

    std::map<AbilityType, int32_t> m_AbilityUseCounters;
    std::map<WeaponSize, int32_t> m_WeaponThrowCounters;
    std::map<Lane, float> m_SecondsInLane;
    std::map<std::string, int32_t> m_MinionKillCounters;
    int64_t m_BossKillCounter = 0;

    bool m_IsStatsTimerRunning = false;
    float m_StatsTimer = 0.0f;
    float m_LastLaneChangeTime = 0.0f;
    float m_LastJumpTime = 0.0f;
    Lane m_LastLane = Lane::MIDDLE;
    int32_t m_MostSecondsWithoutChangingLanes = 0;
    int32_t m_MostSecondsWithoutJumping = 0;

    int64_t m_MetersTravelled = 0;
    int64_t m_VuzezEdirFromPickups = 0;
    int64_t m_VuzezEdirFromKills = 0;
    int64_t m_ExperiencePointsCollected = 0;
    int64_t m_ReviveMultiplier = 0;
    int64_t m_EnergyFromPickups = 0;
};

}  // namespace kvo::zeph
