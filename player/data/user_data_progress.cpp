// Episodes, stage goals, stage order and the rerun.
#include <algorithm>
#include <string>

#include "player/data/detail/user_data_services.hpp"
#include "player/data/user_data.hpp"
#include "run/constants/character_constants.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/constants/stage_constants.hpp"

namespace kvo::zeph {

namespace {

// The numbered stages in play order: STAGE_1 .. STAGE_10.
constexpr int32_t NUMBERED_STAGE_COUNT = 10;

// Takes a 1-based number and clamps it before indexing: 7 reads index 6, 0 is treated as 1, and 14
// as 10.
EpisodeStageType NumberedStage(int32_t number) {
    return StageConstants::EpisodeStageNumericMap[size_t(std::clamp(number, 1, NUMBERED_STAGE_COUNT) - 1)];
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// The first episode is open by rule and not by entry, so it stays open even when the list is
// empty.
bool UserData::IsEpisodeUnlocked(EpisodeType episode) const {
    if (episode == EpisodeConstants::FIRST_EPISODE) return true;
    return Contains(m_UnlockedEpisodes, EpisodeConstants::GetIDForType(episode));
}

void UserData::UnlockEpisode(EpisodeType episode) {
    if (episode == EpisodeConstants::FIRST_EPISODE) return;
    const std::string id = EpisodeConstants::GetIDForType(episode);
    // Keeps ids unique, which LockEpisode relies on when it erases a single entry.
    if (Contains(m_UnlockedEpisodes, id)) return;
    m_UnlockedEpisodes.push_back(id);
    QueueForSave();
}

void UserData::LockEpisode(EpisodeType episode) {
    const std::string id = EpisodeConstants::GetIDForType(episode);
    const auto it = std::find(m_UnlockedEpisodes.begin(), m_UnlockedEpisodes.end(), id);
    if (it == m_UnlockedEpisodes.end()) return;
    m_UnlockedEpisodes.erase(it);
    QueueForSave();
}

// Returns null for an episode without goal data, so const queries add no entry to the map.
std::shared_ptr<EpisodeGoalDataVO> UserData::FindGoalData(EpisodeType episode) const {
    const auto* found = m_EpisodeGoalMap.find(EpisodeConstants::GetIDForType(episode));
    return found ? *found : nullptr;
}

// Fills a missing or null slot through the reference. It queues no save, which is left to the
// callers.
std::shared_ptr<EpisodeGoalDataVO> UserData::GetOrCreateGoalData(EpisodeType episode) {
    auto& slot = m_EpisodeGoalMap[EpisodeConstants::GetIDForType(episode)];
    if (!slot) slot = std::make_shared<EpisodeGoalDataVO>();
    return slot;
}

bool UserData::HasCompletedGoalForEpisodeStage(EpisodeType episode, EpisodeStageType stage,
                                               EpisodeGoal goal) const {
    const auto goals = FindGoalData(episode);
    return goals && goals->HasCompletedGoalForStage(stage, goal);
}

void UserData::SetGoalCompleteForEpisodeStage(EpisodeType episode, EpisodeStageType stage, EpisodeGoal goal) {
    GetOrCreateGoalData(episode)->SetGoalCompleteForStage(stage, goal);
    QueueForSave();
}

void UserData::ResetGoalsForEpisodeStage(EpisodeType episode, EpisodeStageType stage) {
    GetOrCreateGoalData(episode)->ResetGoalsForStage(stage);
    QueueForSave();
}

// The final act is passed along because it depends on prestige. Without goal data only the first
// stage is open.
EpisodeStageType UserData::GetUnlockedStageForEpisode(EpisodeType episode) const {
    const auto goals = FindGoalData(episode);
    return goals ? goals->GetUnlockedStage(GetFinalAct()) : EpisodeStageType::STAGE_1;
}

// Requires a win in the final act of the current prestige, so the stage that counts changes as
// prestige rises.
bool UserData::IsNightmareUnlocked(EpisodeType episode) const {
    return HasCompletedGoalForEpisodeStage(episode, GetFinalAct(), EpisodeGoal::WIN);
}

bool UserData::HasUserBeatenAnyLevel() const {
    for (const auto& entry : platform::codec::json::enumEntries<EpisodeType>())
        if (HasCompletedGoalForEpisodeStage(entry.value, EpisodeStageType::STAGE_1, EpisodeGoal::WIN))
            return true;
    return false;
}

// Prestige 0 ends at stage 5 and prestige 3 at stage 8; from prestige 5 on, the clamp holds it at
// stage 10.
EpisodeStageType UserData::GetFinalAct() const {
    return NumberedStage(m_Prestige + 5);
}

std::vector<EpisodeStageType> UserData::GetEpisodeStages() const {
    std::vector<EpisodeStageType> stages;
    // Uses the same sum and limits as GetFinalAct, so the last numbered stage is the final act.
    // Prestige 0 gives stages 1 to 5 and then nightmare.
    const int32_t last = std::clamp(m_Prestige + 5, 1, NUMBERED_STAGE_COUNT);
    for (int32_t number = 1; number <= last; ++number) stages.push_back(NumberedStage(number));
    stages.push_back(EpisodeStageType::NIGHTMARE);
    return stages;
}

EpisodeStageType UserData::GetNextStage(EpisodeStageType currentStage) const {
    if (StageConstants::IsNightmareStage(currentStage)) return currentStage;
    // Must come before the numeric step: at prestige 0, stage 5 leads to nightmare and not to
    // stage 6.
    if (currentStage == GetFinalAct()) return EpisodeStageType::NIGHTMARE;
    // Used as a 1-based position: 3 leads to stage 4, while 10 has no numbered successor.
    const int32_t number = StageConstants::EpisodeStageToInt(currentStage) + 1;
    if (number >= NUMBERED_STAGE_COUNT) return EpisodeStageType::NIGHTMARE;
    return NumberedStage(number + 1);
}

std::string UserData::GetEpisodeStageTitle(EpisodeStageType stage) const {
    // Takes precedence over the stage's own name, so at prestige 0 stage 5 has the final title,
    // and at prestige 1 stage 6 has it.
    if (stage == GetFinalAct()) return detail::UserDataGetCopy("CP_STAGE_FINAL");
    return detail::UserDataGetCopy(StageConstants::STAGE_NAME_KEY_MAP.at(stage));
}

void UserData::SetNightmareRevealEpisode(EpisodeType value) {
    SetAndSave(m_NightmareRevealEpisode, value);
}

void UserData::SetPrestige(int32_t value) {
    SetAndSave(m_Prestige, std::clamp(value, 0, MAX_PRESTIGE));
}

// All four listed episodes need their final act won, and prestige must be below its maximum.
bool UserData::CanPrestige() const {
    for (EpisodeType episode :
         {EpisodeType::PIRATE, EpisodeType::CITY, EpisodeType::JUNKYARD, EpisodeType::LIBRARY})
        if (!IsNightmareUnlocked(episode)) return false;
    return m_Prestige < MAX_PRESTIGE;
}

void UserData::DoPrestige(bool ignoreStageRequirements) {
    // The flag waives the episode wins only; the prestige limit still applies.
    if (!CanPrestige() && !(ignoreStageRequirements && m_Prestige < MAX_PRESTIGE)) return;

    m_UnlockedCharacters.clear();
    m_CharacterXPData.clear();
    // Emptying this list still leaves the first episode open, by the rule in IsEpisodeUnlocked.
    m_UnlockedEpisodes.clear();
    m_EpisodeGoalMap.clear();
    m_AbilityLevels.clear();
    // Closed slots must not be reopened by a one-time forcing that has not happened yet.
    PerformForcedUnlock(ForcedValue::SLOTS);
    m_UnlockedAbilitySlotCount = 0;
    m_AbilityLoadout.clear();
    // Set directly, so the loss is not tracked or counted as spending. Ink is not touched.
    m_VuzezEdir = 0;
    // The previous character may no longer be unlocked once the list above is cleared.
    m_ActiveCharacter = CharacterConstants::FIRST_CHARACTER;

    if (Stats) Stats->NotifyPrestige();
    SetPrestige(m_Prestige + 1);
    // Read after the increment, so going from prestige 0 to 1 gives filmstrip_1.
    GiveCosmetic("filmstrip_" + std::to_string(m_Prestige));
    detail::UserDataUnlockPrestigeBundleOffers();
    UpdateTotalProgressionHash(true);
    // The restart is handed over as a callback, so it is not called ahead of the save request.
    detail::UserDataForceLocalSaveAndSync([] { detail::UserDataRestartApp(); });
}

}  // namespace kvo::zeph
