#include "run/sessions/game_session.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "framework/assets/asset_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/core/reset.hpp"
#include "platform/math/math_util.hpp"
#include "platform/render/shader.hpp"
#include "platform/render/texture.hpp"
#include "run/constants/ability_constants.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/minion_constants.hpp"
#include "run/constants/stage_constants.hpp"
#include "run/definitions/ability_definition_extensions.hpp"
#include "run/sessions/abstract_actor_session.hpp"
#include "run/sessions/session_player_context.hpp"
#include "run/timing/game_timer.hpp"
#include "util/library_loader.hpp"

namespace kvo::zeph {

bool GameSession::IS_IN_GAME = false;

PLATFORM_RESET_HOOK(kvoZephGameSession) {
    GameSession::IS_IN_GAME = false;
}

namespace {
constexpr const char* kGoldCommonLibrary = "LibraryGPCommon";

template <typename K>
int32_t CountOf(const std::map<K, int32_t>& counters, const K& key) {
    auto it = counters.find(key);
    return it == counters.end() ? 0 : it->second;
}
}  // namespace

GameSession::GameSession(std::shared_ptr<GameDefinition> definition) : Definition(std::move(definition)) {
    // Every run numbers its actor sessions from the first id.
    AbstractActorSession::ResetSessionUniqueID();
    SetReviveMultiplier(INITIAL_REVIVE_MULTIPLIER);
    for (kvo::zeph::MinionType type : {MinionType::WALKER, MinionType::FLYER, MinionType::JUMPER}) {
        m_MinionKillCounters[MinionConstants::ConvertMinionEnumToConstant(type)] = 0;
    }
    if (SessionPlayerContext* player = SessionPlayerContext::Current()) {
        const std::vector<AbilityType> loadout = player->GetAbilityLoadout();
        if (std::find(loadout.begin(), loadout.end(), AbilityType::FORTUNE) != loadout.end())
            StartGoldMaterialLoad();
    }
}

GameSession::~GameSession() = default;

// Inline: every caller is in this file and passes a constant name, whose length then folds.
inline void GameSession::Dispatch(const char* name) {
    if (std::shared_ptr<velmo::BindingHelper> bindings = Bindings()) bindings->Dispatch(name);
}

// ---- Gold material ------------------------------------------------------------------------------

void GameSession::StartGoldMaterialLoad() {
    try {
        m_GoldLoader =
            std::make_shared<LibraryLoader>(std::vector<std::string>{GOLD_LIBRARY, kGoldCommonLibrary});
        m_GoldLoader->OnLoadComplete.add(this, &GameSession::HandleGoldMaterialLoaded);
        m_GoldLoader->Load();
    } catch (const std::exception& e) {
        // The run goes on with plain Vuzez Edir.
        platform::log::error(std::string("[GameSession] - The gold material could not be loaded: ") +
                             e.what());
        if (m_GoldLoader) m_GoldLoader->Dispose();
        m_GoldLoader.reset();
    }
}

void GameSession::HandleGoldMaterialLoaded() {
    std::shared_ptr<LibraryLoader> loader = std::move(m_GoldLoader);
    m_GoldLoader.reset();
    try {
        std::shared_ptr<velmo::AssetManager> assets = velmo::AssetManager::Instance();
        auto cubeMap = assets->CreateUnmanagedAsset<platform::render::Texture>(GOLD_CUBE_MAP);
        auto base = assets->CreateUnmanagedAsset<platform::render::Material>(GOLD_BASE_MATERIAL);
        auto gold = std::make_shared<platform::render::Material>(platform::render::Shader::find(GOLD_SHADER),
                                                                 base->name() + " (Gold)");
        gold->setMainTexture(base->mainTexture());
        gold->setTexture(GOLD_CUBE_MAP_PROPERTY, cubeMap);
        m_GoldVuzezEdirMaterial = std::move(gold);
    } catch (const std::exception& e) {
        platform::log::error(std::string("[GameSession] - The gold material could not be built: ") +
                             e.what());
    }
    if (loader) loader->Dispose();
}

// ---- Counters and earnings --------------------------------------------------------------------

void GameSession::SetMetersTravelled(double value) {
    if (!m_IsStatsTimerRunning || value == MetersTravelled()) return;
    m_MetersTravelled = platform::toInt64Saturated(value * 1000.0);
    Dispatch(BINDING_PROGRESS_UPDATED);
}

void GameSession::SetVuzezEdirFromPickups(int32_t value) {
    if (value == m_VuzezEdirFromPickups) return;
    m_VuzezEdirFromPickups = value;
    Dispatch(BINDING_VUZEZ_EDIR_UPDATED);
}

void GameSession::SetVuzezEdirFromKills(int32_t value) {
    if (value == m_VuzezEdirFromKills) return;
    m_VuzezEdirFromKills = value;
    Dispatch(BINDING_VUZEZ_EDIR_UPDATED);
}

void GameSession::SetExperiencePointsCollected(int32_t value) {
    if (value == m_ExperiencePointsCollected) return;
    m_ExperiencePointsCollected = value;
    Dispatch(BINDING_EXPERIENCE_POINTS_UPDATED);
}

void GameSession::SetReviveMultiplier(int64_t value) {
    if (value == m_ReviveMultiplier) return;
    m_ReviveMultiplier = value;
    Dispatch(BINDING_REVIVE_MULTIPLIER_UPDATED);
}

void GameSession::SetEnergyFromPickups(int32_t value) {
    if (value == m_EnergyFromPickups) return;
    m_EnergyFromPickups = value;
    Dispatch(BINDING_ENERGY_UPDATED);
}

void GameSession::TrackDamage(DamageType type, int32_t amount) {
    if (type == DamageType::NONE) return;
    DamageMap[type] += amount;
    LastDamageType = type;
}

void GameSession::TrackWeaponThrow(WeaponSize size) {
    m_WeaponThrowCounters[size] += 1;
}

int32_t GameSession::GetWeaponsThrownCount(WeaponSize size) const {
    return CountOf(m_WeaponThrowCounters, size);
}

int32_t GameSession::GetAbilityUseCount(AbilityType type) const {
    return CountOf(m_AbilityUseCounters, type);
}

int32_t GameSession::GetMinionKillCount(kvo::zeph::MinionType type) const {
    const std::string id = MinionConstants::ConvertMinionEnumToConstant(type);
    auto it = m_MinionKillCounters.find(id);
    if (it == m_MinionKillCounters.end())
        throw std::out_of_range("[GameSession] - No kill counter for minion " + id);
    return it->second;
}

void GameSession::AwardMinionKill(const MinionDefinition& minion) {
    auto it = m_MinionKillCounters.find(minion.ID);
    if (it == m_MinionKillCounters.end()) {
        throw std::out_of_range("[GameSession] - No kill counter for minion " + minion.ID);
    }
    it->second += 1;
    SetVuzezEdirFromKills(VuzezEdirFromKills() + minion.RewardedVuzezEdir);
    SetExperiencePointsCollected(ExperiencePointsCollected() + minion.RewardedExperiencePoints);
}

void GameSession::AwardBossKill(const BossDefinition& boss) {
    SetBossKillCounter(BossKillCounter() + 1);
    SetVuzezEdirFromKills(VuzezEdirFromKills() + boss.RewardedVuzezEdir);
    SetExperiencePointsCollected(ExperiencePointsCollected() + boss.RewardedExperiencePoints);
}

int32_t GameSession::NightmareDamageModifier() const {
    const std::shared_ptr<BossDefinition> boss = BossSession ? BossSession->Definition() : nullptr;
    return boss ? BossKillCounter() * boss->NightmareModeDamagePerBossKillIncrease : 0;
}

float GameSession::NightmareBonusMultiplier() const {
    const std::shared_ptr<BossDefinition> boss = BossSession ? BossSession->Definition() : nullptr;
    if (!boss || !StageConstants::IsNightmareStage(BossSession->Stage())) return 0.0f;
    return float(BossKillCounter()) * boss->NightmareBonusMultiplierPerKill;
}

// ---- Statistics clock, lanes and jumps ----------------------------------------------------------

void GameSession::StartStatsTimer() {
    if (m_IsStatsTimerRunning) return;
    m_IsStatsTimerRunning = true;
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) {
        timer->OnDeltaTime.add(this, &GameSession::HandleStatsTimerDeltaTime);
    }
}

void GameSession::PauseStatsTimer() {
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) {
        timer->OnDeltaTime.remove(this, &GameSession::HandleStatsTimerDeltaTime);
    }
    m_IsStatsTimerRunning = false;
}

void GameSession::HandleStatsTimerDeltaTime(float deltaTime) {
    m_StatsTimer += deltaTime;
}

void GameSession::TrackLaneChange(Lane lane) {
    const float seconds = m_StatsTimer - m_LastLaneChangeTime;
    m_SecondsInLane[m_LastLane] += seconds;
    m_MostSecondsWithoutChangingLanes =
        std::max(m_MostSecondsWithoutChangingLanes, platform::roundToInt(seconds));
    m_LastLane = lane;
    m_LastLaneChangeTime = m_StatsTimer;
}

void GameSession::TrackJump() {
    JumpCount += 1;
    const float seconds = m_StatsTimer - m_LastJumpTime;
    m_MostSecondsWithoutJumping = std::max(m_MostSecondsWithoutJumping, platform::roundToInt(seconds));
    m_LastJumpTime = m_StatsTimer;
}

int32_t GameSession::MostSecondsWithoutChangingLanes() const {
    return std::max(m_MostSecondsWithoutChangingLanes,
                    platform::roundToInt(m_StatsTimer - m_LastLaneChangeTime));
}

int32_t GameSession::MostSecondsWithoutJumping() const {
    return std::max(m_MostSecondsWithoutJumping, platform::roundToInt(m_StatsTimer - m_LastJumpTime));
}

int32_t GameSession::GetSecondsInLane(Lane lane) const {
    auto it = m_SecondsInLane.find(lane);
    if (lane == m_LastLane && it == m_SecondsInLane.end()) {
        return platform::roundToInt(m_StatsTimer - m_LastLaneChangeTime);
    }
    return it == m_SecondsInLane.end() ? 0 : platform::roundToInt(it->second);
}

// ---- Abilities and run endings ------------------------------------------------------------------

void GameSession::ActivateAbility(std::shared_ptr<AbilityDefinition> ability) {
    if (!ability) return;
    if (m_ActiveAbilityDefinition) {
        platform::log::error(EnumMemberName(ability->Type) + " ability was activated while " +
                             EnumMemberName(m_ActiveAbilityDefinition->Type) + " is already active!");
        return;
    }
    m_AbilityUseCounters[ability->Type] += 1;
    m_ActiveAbilityDefinition = ability;
    Dispatch(BINDING_ABILITY_ACTIVATED);
    SessionPlayerContext* player = SessionPlayerContext::Current();
    const int32_t level = player ? player->GetAbilityLevel(ability->Type) : AbilityConstants::DEFAULT_LEVEL;
    const float duration = AbilityDefinitionExtensions::GetDurationForLevel(*ability, level);
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) {
        // The session may be gone before the clock: the call checks it is still there.
        m_ActiveAbilityTimerId = timer->CallLaterSeconds(duration, [this, alive = lifeToken()] {
            if (!alive.expired()) EndActiveAbility();
        });
    }
}

void GameSession::EndActiveAbility() {
    if (!m_ActiveAbilityDefinition) return;
    if (std::shared_ptr<GameTimer> timer = GameTimer::Instance()) timer->CancelCall(m_ActiveAbilityTimerId);
    m_ActiveAbilityTimerId = GameTimer::UNSET_CALL_ID;
    Dispatch(BINDING_ABILITY_ENDED);
    m_ActiveAbilityDefinition.reset();
}

void GameSession::HandleGameOver() {
    EndActiveAbility();
    Dispatch(BINDING_GAME_OVER);
}

void GameSession::HandleRevive() {
    Dispatch(BINDING_REVIVE);
}

void GameSession::HandleNightmareBossReset() {
    Dispatch(BINDING_NIGHTMARE_RESET);
}

void GameSession::DisposeSelf() {
    PauseStatsTimer();
    if (m_GoldLoader) {
        std::shared_ptr<LibraryLoader> loader = std::move(m_GoldLoader);
        m_GoldLoader.reset();
        loader->Dispose();
    }
    velmo::VAbstractDataVO::DisposeSelf();
}

}  // namespace kvo::zeph
