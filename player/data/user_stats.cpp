/*
 * Holds a player's counters in a tree of character, episode and stage, with currency totals and a
 * few global counters beside it. Updates name an exact place in the tree and reach it through the
 * GetCharacterStats, GetEpisodeStats and GetStageStats chain. Queries take optional filters, walk
 * the matching entries lazily, and sum them or take the maximum. The Set, Add, Increment, Track
 * and Reset methods all end in QueueForSave, directly or through another setter. Map keys come
 * from the same converters on both the reading and the writing side, which is what lets a query
 * find what an update stored.
 */
#include "player/data/user_stats.hpp"

#include <algorithm>
#include <utility>

#include "player/data/detail/queue_user_save.hpp"
#include "player/data/detail/stats_walk.hpp"
#include "run/constants/ability_constants.hpp"
#include "run/constants/character_constants.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/episode_constants.hpp"
#include "run/constants/minion_constants.hpp"
#include "run/constants/stage_constants.hpp"
#include "run/constants/weapon_constants.hpp"

namespace kvo::zeph {

using detail::WrappingAdd;

namespace {

// Prepopulate casts 0 to 15 to EpisodeStageType, so the stage values must run from 0 without gaps.
// A stage with value 16 would not be prepopulated until this number is raised.
constexpr int32_t kStageCount = 16;

// An unset filter stays nullopt instead of becoming some id, so the walk can tell "no filter" from
// a filter on one character. The episode and stage helpers below follow the same rule.
std::optional<std::string> CharacterKey(UserStats::OptCharacter character) {
    if (!character) return std::nullopt;
    return CharacterConstants::GetIDForType(*character);
}
std::optional<std::string> EpisodeKey(UserStats::OptEpisode episode) {
    if (!episode) return std::nullopt;
    return EpisodeConstants::GetIDForType(*episode);
}
std::optional<std::string> StageKey(UserStats::OptStage stage) {
    if (!stage) return std::nullopt;
    return StageConstants::GetIDForType(*stage);
}

// The key's count (0 when absent), or with no key the sum of every count.
int64_t CountOf(const UserStageStats::CountMap& counts, const std::optional<std::string>& key) {
    if (key) {
        // A null pointer from find means the key has no entry, which is kept apart from an entry
        // that holds 0, though both read as 0 here.
        const int64_t* count = counts.find(*key);
        return count ? *count : 0;
    }
    // With counts of 5 and 7 the result is 12, and an empty map gives 0. WrappingAdd is used
    // because overflow in a plain signed addition is undefined behaviour.
    int64_t total = 0;
    for (const auto& [name, count] : counts) total = WrappingAdd(total, count);
    return total;
}

// Lets the currency totals share CountOf's rule: a spend or earn type gives one total, no type
// gives the sum over all types.
int64_t TotalOf(const UserStats::TotalsMap& totals, const std::optional<std::string>& key) {
    return CountOf(totals, key);
}

// A missing key counts as 0, so the first addition of 3 stores 3 and a later addition of 4 stores
// 7. The old value is read in full before set is called, so the pointer from find is not used
// after the map changes.
void AddCount(UserStageStats::CountMap& counts, const std::string& key, int64_t amount) {
    const int64_t* current = counts.find(key);
    counts.set(key, WrappingAdd(current ? *current : 0, amount));
}

// The member's name is the map key, and these maps go to JSON, so renaming an enum member would
// separate new totals from those stored under the old name.
template <typename E>
std::optional<std::string> MemberKey(std::optional<E> value) {
    if (!value) return std::nullopt;
    return EnumMemberName(*value);
}

}  // namespace

// A new object starts with the whole tree in place, all counters at their defaults.
UserStats::UserStats() {
    Prepopulate();
}

// Builds one stage entry for each combination of character, episode and stage. With 3 characters
// and 2 episodes, for example, that makes 3 * 2 * 16 = 96 stage entries. Characters and episodes
// are inserted in the order of their ORDER lists, and stages by rising enum value, which matters
// because the maps keep insertion order.
void UserStats::Prepopulate() {
    for (const CharacterType character : CharacterConstants::CHARACTER_ORDER) {
        for (const EpisodeType episode : EpisodeConstants::EPISODE_ORDER) {
            // Asking for the entry is what creates it. The reference is then used only while this
            // episode's own stage map is filled; the character and episode maps do not change
            // during the inner loop.
            UserEpisodeStats& episodeStats = GetEpisodeStats(character, episode);
            episodeStats.m_StageStats.reserve(kStageCount);
            for (int32_t value = 0; value < kStageCount; ++value) {
                const std::string stageID =
                    StageConstants::GetIDForType(static_cast<EpisodeStageType>(value));
                // The check leaves counters alone that are already there, so running this again on
                // a filled tree only adds what is absent.
                if (!episodeStats.m_StageStats.contains(stageID)) episodeStats.m_StageStats.set(stageID, {});
            }
        }
    }
}

// ---- entry access ----

UserCharacterStats& UserStats::GetCharacterStats(CharacterType character) {
    // The result is a reference into the map, so callers change the stored counters directly. Such
    // a change does not queue a save by itself; the update methods do that afterwards.
    return m_CharacterStats[CharacterConstants::GetIDForType(character)];
}

// Each level goes through the level above it, so asking for a stage also brings its character and
// episode entries into being.
UserEpisodeStats& UserStats::GetEpisodeStats(CharacterType character, EpisodeType episode) {
    return GetCharacterStats(character).m_EpisodeStats[EpisodeConstants::GetIDForType(episode)];
}

UserStageStats& UserStats::GetStageStats(CharacterType character, EpisodeType episode,
                                         EpisodeStageType stage) {
    return GetEpisodeStats(character, episode).m_StageStats[StageConstants::GetIDForType(stage)];
}

// The sequence is given the address of m_CharacterStats and yields pointers to live entries rather
// than copies, so it must not outlive this object.
LazySequence<UserCharacterStats*> UserStats::GetCharacterStatsGroup(OptCharacter character) {
    return LazySequence<UserCharacterStats*>(detail::MapEntries(&m_CharacterStats, CharacterKey(character)));
}

// Walks the chosen characters and, inside each, the chosen episodes, as one flat sequence. With a
// character set and no episode, it yields that character's episodes; with an episode and no
// character, that one episode for each character.
LazySequence<UserEpisodeStats*> UserStats::GetEpisodeStatsGroup(OptCharacter character, OptEpisode episode) {
    std::function<detail::StatsPull<UserEpisodeStats>(UserCharacterStats*)> episodesOf =
        [key = EpisodeKey(episode)](UserCharacterStats* stats) {
            return detail::MapEntries(&stats->m_EpisodeStats, key);
        };
    return LazySequence<UserEpisodeStats*>(detail::Flatten<UserEpisodeStats, UserCharacterStats>(
        detail::MapEntries(&m_CharacterStats, CharacterKey(character)), std::move(episodesOf)));
}

// Adds one more level to the walk of GetEpisodeStatsGroup: characters are flattened into episodes,
// and those into stages. The three filters are independent, so a stage alone selects that stage in
// each episode of each character.
LazySequence<UserStageStats*> UserStats::GetStageStatsGroup(OptCharacter character, OptEpisode episode,
                                                            OptStage stage) {
    std::function<detail::StatsPull<UserEpisodeStats>(UserCharacterStats*)> episodesOf =
        [key = EpisodeKey(episode)](UserCharacterStats* stats) {
            return detail::MapEntries(&stats->m_EpisodeStats, key);
        };
    std::function<detail::StatsPull<UserStageStats>(UserEpisodeStats*)> stagesOf =
        [key = StageKey(stage)](UserEpisodeStats* stats) {
            return detail::MapEntries(&stats->m_StageStats, key);
        };
    auto episodes = detail::Flatten<UserEpisodeStats, UserCharacterStats>(
        detail::MapEntries(&m_CharacterStats, CharacterKey(character)), std::move(episodesOf));
    return LazySequence<UserStageStats*>(
        detail::Flatten<UserStageStats, UserEpisodeStats>(std::move(episodes), std::move(stagesOf)));
}

// ---- queries ----

namespace {

// The shared loop behind the stage queries: value picks or computes one number per stage, and the
// numbers are added up. An empty group gives 0. The group is walked to its end before returning,
// so callers may pass lambdas that capture their locals by reference.
template <typename F>
int64_t SumStages(LazySequence<UserStageStats*> group, F&& value) {
    int64_t total = 0;
    for (UserStageStats* stats : group) total = WrappingAdd(total, value(*stats));
    return total;
}

}  // namespace

// With no filters this adds up the wins of all stages in the tree. GlobalWins is a separate
// counter and is not consulted.
int64_t UserStats::GetWins(OptCharacter character, OptEpisode episode, OptStage stage) {
    return SumStages(GetStageStatsGroup(character, episode, stage),
                     [](const UserStageStats& s) { return s.Wins; });
}

int64_t UserStats::GetLosses(OptCharacter character, OptEpisode episode, OptStage stage) {
    return SumStages(GetStageStatsGroup(character, episode, stage),
                     [](const UserStageStats& s) { return s.Losses; });
}

int64_t UserStats::GetDistanceTravelled(OptCharacter character, OptEpisode episode, OptStage stage) {
    return SumStages(GetStageStatsGroup(character, episode, stage),
                     [](const UserStageStats& s) { return s.DistanceTravelled; });
}

// Like the other damage queries, it reads one plain counter per stage, so the filters alone decide
// what is included.
int64_t UserStats::GetDamageDealt(OptCharacter character, OptEpisode episode, OptStage stage) {
    return SumStages(GetStageStatsGroup(character, episode, stage),
                     [](const UserStageStats& s) { return s.DamageDealt; });
}

int64_t UserStats::GetDamageReceived(OptCharacter character, OptEpisode episode, OptStage stage) {
    return SumStages(GetStageStatsGroup(character, episode, stage),
                     [](const UserStageStats& s) { return s.DamageReceived; });
}

int64_t UserStats::GetDamageBlocked(OptCharacter character, OptEpisode episode, OptStage stage) {
    return SumStages(GetStageStatsGroup(character, episode, stage),
                     [](const UserStageStats& s) { return s.DamageBlocked; });
}

int64_t UserStats::GetDamageHealed(OptCharacter character, OptEpisode episode, OptStage stage) {
    return SumStages(GetStageStatsGroup(character, episode, stage),
                     [](const UserStageStats& s) { return s.DamageHealed; });
}

// Two sums are nested here: CountOf adds up the abilities within a stage when no ability is given,
// and SumStages adds the stages. With stages holding 2 and 3 uses of one ability and 4 of another
// in the first, no ability gives 9 and the first ability gives 5.
int64_t UserStats::GetAbilitiesUsed(OptCharacter character, OptEpisode episode, OptStage stage,
                                    std::optional<AbilityType> abilityType) {
    std::optional<std::string> key;
    if (abilityType) key = AbilityConstants::GetIDForType(*abilityType);
    return SumStages(GetStageStatsGroup(character, episode, stage),
                     [&key](const UserStageStats& s) { return CountOf(s.AbilitiesUsed, key); });
}

int64_t UserStats::GetMinionsKilled(OptCharacter character, OptEpisode episode, OptStage stage,
                                    std::optional<MinionType> minionType) {
    std::optional<std::string> key;
    // This must be the conversion used by SetMinionsKilled and AddMinionsKilled; a different id
    // would find no entry and count as 0.
    if (minionType) key = MinionConstants::ConvertMinionEnumToConstant(*minionType);
    return SumStages(GetStageStatsGroup(character, episode, stage),
                     [&key](const UserStageStats& s) { return CountOf(s.MinionsKilled, key); });
}

int64_t UserStats::GetWeaponsThrown(OptCharacter character, OptEpisode episode, OptStage stage,
                                    std::optional<WeaponSize> weaponSize) {
    std::optional<std::string> key;
    // Without a size the key stays unset, and CountOf then adds the throws of all sizes.
    if (weaponSize) key = WeaponConstants::GetIDForSize(*weaponSize);
    return SumStages(GetStageStatsGroup(character, episode, stage),
                     [&key](const UserStageStats& s) { return CountOf(s.WeaponsThrown, key); });
}

// The lane is required, unlike the ability, minion and weapon filters, so the key is always set
// and there is no total over lanes.
int64_t UserStats::GetSecondsInLane(OptCharacter character, OptEpisode episode, OptStage stage, Lane lane) {
    const std::optional<std::string> key = EnumMemberName(lane);
    return SumStages(GetStageStatsGroup(character, episode, stage),
                     [&key](const UserStageStats& s) { return CountOf(s.SecondsInLane, key); });
}

int64_t UserStats::GetNightmarePlayCount(OptCharacter character, OptEpisode episode) {
    int64_t total = 0;
    for (UserEpisodeStats* stats : GetEpisodeStatsGroup(character, episode)) {
        total = WrappingAdd(total, stats->NightmarePlayCount);
    }
    return total;
}

int64_t UserStats::GetNightmareBossesKilled(OptCharacter character, OptEpisode episode) {
    int64_t total = 0;
    for (UserEpisodeStats* stats : GetEpisodeStatsGroup(character, episode)) {
        total = WrappingAdd(total, stats->NightmareBossesKilled);
    }
    return total;
}

// Takes the maximum over the group, not a sum. The first entry seeds best with its own score, so 0
// is returned only for an empty group or when it is the true maximum: scores of -5 and -3 give -3.
int32_t UserStats::GetBestNightmareScore(OptCharacter character, OptEpisode episode) {
    std::optional<int32_t> best;
    for (UserEpisodeStats* stats : GetEpisodeStatsGroup(character, episode)) {
        best = std::max(best.value_or(stats->BestNightmareScore), stats->BestNightmareScore);
    }
    return best.value_or(0);
}

// Jumps are counted per character, not per stage, so the walk stops at the first level of the
// tree.
int64_t UserStats::GetJumpCount(OptCharacter character) {
    int64_t total = 0;
    for (UserCharacterStats* stats : GetCharacterStatsGroup(character))
        total = WrappingAdd(total, stats->JumpCount);
    return total;
}

// Combines characters by maximum because it is a record: 40 for one and 55 for another gives 55,
// not 95.
int32_t UserStats::GetMostSecondsWithoutChangingLanes(OptCharacter character) {
    std::optional<int32_t> best;
    for (UserCharacterStats* stats : GetCharacterStatsGroup(character)) {
        best = std::max(best.value_or(stats->MostSecondsWithoutChangingLanes),
                        stats->MostSecondsWithoutChangingLanes);
    }
    return best.value_or(0);
}

int32_t UserStats::GetMostSecondsWithoutJumping(OptCharacter character) {
    std::optional<int32_t> best;
    for (UserCharacterStats* stats : GetCharacterStatsGroup(character)) {
        best = std::max(best.value_or(stats->MostSecondsWithoutJumping), stats->MostSecondsWithoutJumping);
    }
    return best.value_or(0);
}

// No spend type gives the sum over all types, and a type with nothing recorded gives 0. The three
// currency getters below work the same way.
int64_t UserStats::GetVuzezEdirSpent(std::optional<VuzezEdirSpendType> spendType) const {
    return TotalOf(m_VuzezEdirSpent, MemberKey(spendType));
}

int64_t UserStats::GetVuzezEdirEarned(std::optional<VuzezEdirEarnType> earnType) const {
    return TotalOf(m_VuzezEdirEarned, MemberKey(earnType));
}

int64_t UserStats::GetInkSpent(std::optional<InkSpendType> spendType) const {
    return TotalOf(m_InkSpent, MemberKey(spendType));
}

int64_t UserStats::GetInkEarned(std::optional<InkEarnType> earnType) const {
    return TotalOf(m_InkEarned, MemberKey(earnType));
}

// Despite the name, this is a plain sum of all four currency maps. Spending is added, not
// subtracted: sums of 10, 40, 5 and 20 give 75. Changes that cancel out, such as 5 more in one map
// and 5 less in another, leave the result the same.
int64_t UserStats::GetTotalProgressionHash() const {
    int64_t total = 0;
    for (const TotalsMap* totals : {&m_VuzezEdirSpent, &m_VuzezEdirEarned, &m_InkSpent, &m_InkEarned}) {
        total = WrappingAdd(total, TotalOf(*totals, std::nullopt));
    }
    return total;
}

// ---- stage updates ----

void UserStats::SetWins(CharacterType character, EpisodeType episode, EpisodeStageType stage, int64_t wins) {
    // Replaces the stage's count only; GlobalWins and ConsecutiveLosses move in IncrementWins, not
    // here.
    GetStageStats(character, episode, stage).Wins = wins;
    QueueForSave();
}

void UserStats::SetLosses(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                          int64_t losses) {
    GetStageStats(character, episode, stage).Losses = losses;
    QueueForSave();
}

void UserStats::SetDistanceTravelled(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                                     int64_t distanceTravelled) {
    GetStageStats(character, episode, stage).DistanceTravelled = distanceTravelled;
    QueueForSave();
}

// The damage setters overwrite one counter each and queue a save each; AddDamageStats accumulates
// all four with a single request.
void UserStats::SetDamageDealt(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                               int64_t damage) {
    GetStageStats(character, episode, stage).DamageDealt = damage;
    QueueForSave();
}

void UserStats::SetDamageReceived(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                                  int64_t damage) {
    GetStageStats(character, episode, stage).DamageReceived = damage;
    QueueForSave();
}

void UserStats::SetDamageBlocked(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                                 int64_t damage) {
    GetStageStats(character, episode, stage).DamageBlocked = damage;
    QueueForSave();
}

void UserStats::SetDamageHealed(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                                int64_t damage) {
    GetStageStats(character, episode, stage).DamageHealed = damage;
    QueueForSave();
}

void UserStats::SetAbilitiesUsed(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                                 AbilityType abilityType, int64_t uses) {
    // Replaces the count of this ability alone; the stage's other abilities keep theirs.
    GetStageStats(character, episode, stage)
        .AbilitiesUsed.set(AbilityConstants::GetIDForType(abilityType), uses);
    QueueForSave();
}

void UserStats::SetMinionsKilled(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                                 MinionType minionType, int64_t kills) {
    GetStageStats(character, episode, stage)
        .MinionsKilled.set(MinionConstants::ConvertMinionEnumToConstant(minionType), kills);
    QueueForSave();
}

void UserStats::SetWeaponsThrown(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                                 WeaponSize weaponSize, int64_t throws) {
    GetStageStats(character, episode, stage)
        .WeaponsThrown.set(WeaponConstants::GetIDForSize(weaponSize), throws);
    QueueForSave();
}

void UserStats::SetSecondsInLane(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                                 Lane lane, int64_t seconds) {
    GetStageStats(character, episode, stage).SecondsInLane.set(EnumMemberName(lane), seconds);
    QueueForSave();
}

// Adds a distance to the stored one, so the caller passes only the new part: 500 stored and 120
// passed gives 620.
void UserStats::AddDistanceTravelled(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                                     int64_t newDistanceTravelled) {
    UserStageStats& stats = GetStageStats(character, episode, stage);
    stats.DistanceTravelled = WrappingAdd(stats.DistanceTravelled, newDistanceTravelled);
    QueueForSave();
}

void UserStats::AddDamageStats(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                               int64_t dealt, int64_t received, int64_t blocked, int64_t healed) {
    // The stage is looked up once and the reference reused for the four additions. Pass 0 for a
    // kind of damage that did not change.
    UserStageStats& stats = GetStageStats(character, episode, stage);
    stats.DamageDealt = WrappingAdd(stats.DamageDealt, dealt);
    stats.DamageReceived = WrappingAdd(stats.DamageReceived, received);
    stats.DamageBlocked = WrappingAdd(stats.DamageBlocked, blocked);
    stats.DamageHealed = WrappingAdd(stats.DamageHealed, healed);
    QueueForSave();
}

void UserStats::AddAbilitiesUsed(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                                 AbilityType abilityType, int64_t newUses) {
    // AddCount starts an unseen ability at 0, so no entry has to be set up beforehand.
    AddCount(GetStageStats(character, episode, stage).AbilitiesUsed,
             AbilityConstants::GetIDForType(abilityType), newUses);
    QueueForSave();
}

void UserStats::AddMinionsKilled(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                                 MinionType minionType, int64_t newKills) {
    AddCount(GetStageStats(character, episode, stage).MinionsKilled,
             MinionConstants::ConvertMinionEnumToConstant(minionType), newKills);
    QueueForSave();
}

void UserStats::AddWeaponsThrown(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                                 WeaponSize weaponSize, int64_t newThrows) {
    AddCount(GetStageStats(character, episode, stage).WeaponsThrown,
             WeaponConstants::GetIDForSize(weaponSize), newThrows);
    QueueForSave();
}

void UserStats::AddSecondsInLane(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                                 Lane lane, int64_t seconds) {
    // Uses the lane's member name as the key, as GetSecondsInLane does when reading.
    AddCount(GetStageStats(character, episode, stage).SecondsInLane, EnumMemberName(lane), seconds);
    QueueForSave();
}

// Records the win in the stage and in the global counter, and ends the losing streak. From 4 stage
// wins, 10 global wins and 3 losses in a row, the result is 5, 11 and 0.
void UserStats::IncrementWins(CharacterType character, EpisodeType episode, EpisodeStageType stage) {
    UserStageStats& stats = GetStageStats(character, episode, stage);
    stats.Wins = WrappingAdd(stats.Wins, 1);
    GlobalWins = WrappingAdd(GlobalWins, 1);
    ConsecutiveLosses = 0;
    QueueForSave();
}

void UserStats::IncrementLosses(CharacterType character, EpisodeType episode, EpisodeStageType stage) {
    UserStageStats& stats = GetStageStats(character, episode, stage);
    stats.Losses = WrappingAdd(stats.Losses, 1);
    // The streak is shared by all characters, episodes and stages, so losses in different places
    // still add up until a win or ResetConsecutiveLosses clears it.
    ConsecutiveLosses = WrappingAdd(ConsecutiveLosses, 1);
    QueueForSave();
}

// ---- episode and character updates ----

void UserStats::SetNightmarePlayCount(CharacterType character, EpisodeType episode, int64_t playCount) {
    GetEpisodeStats(character, episode).NightmarePlayCount = playCount;
    QueueForSave();
}

void UserStats::SetNightmareBossesKilled(CharacterType character, EpisodeType episode, int64_t bossesKilled) {
    GetEpisodeStats(character, episode).NightmareBossesKilled = bossesKilled;
    QueueForSave();
}

// Overwrites the score even with a lower one and leaves BestGlobalNightmareScore alone;
// TrackGloamdash is the method that only ever raises both.
void UserStats::SetBestNightmareScore(CharacterType character, EpisodeType episode, int32_t score) {
    GetEpisodeStats(character, episode).BestNightmareScore = score;
    QueueForSave();
}

void UserStats::SetJumpCount(CharacterType character, int64_t jumpCount) {
    GetCharacterStats(character).JumpCount = jumpCount;
    QueueForSave();
}

void UserStats::SetMostSecondsWithoutChangingLanes(CharacterType character, int32_t seconds) {
    GetCharacterStats(character).MostSecondsWithoutChangingLanes = seconds;
    QueueForSave();
}

void UserStats::SetMostSecondsWithoutJumping(CharacterType character, int32_t seconds) {
    GetCharacterStats(character).MostSecondsWithoutJumping = seconds;
    QueueForSave();
}

void UserStats::AddJumpCount(CharacterType character, int64_t newJumpCount) {
    UserCharacterStats& stats = GetCharacterStats(character);
    stats.JumpCount = WrappingAdd(stats.JumpCount, newJumpCount);
    QueueForSave();
}

// Records one finished count of boss kills, which serves both as an addition to the kill total and
// as the score. From 4 plays, 20 kills and a best of 6, a call with 8 gives 5 plays, 28 kills and
// a best of 8.
void UserStats::TrackGloamdash(CharacterType character, EpisodeType episode, int32_t bossKills) {
    UserEpisodeStats& stats = GetEpisodeStats(character, episode);
    stats.NightmarePlayCount = WrappingAdd(stats.NightmarePlayCount, 1);
    stats.NightmareBossesKilled = WrappingAdd(stats.NightmareBossesKilled, bossKills);
    stats.BestNightmareScore = std::max(stats.BestNightmareScore, bossKills);
    // Compared separately from the episode's best, since a record for this character and episode
    // may still be below the global one.
    BestGlobalNightmareScore = std::max(BestGlobalNightmareScore, bossKills);
    QueueForSave();
}

// Each record rises on its own and never falls here: with 40 stored, 25 leaves 40 and 55 replaces
// it. The two Set methods for these values overwrite without comparing.
void UserStats::TrackTimeStats(CharacterType character, int32_t mostSecondsWithoutChangingLanes,
                               int32_t mostSecondsWithoutJumping) {
    UserCharacterStats& stats = GetCharacterStats(character);
    stats.MostSecondsWithoutChangingLanes =
        std::max(stats.MostSecondsWithoutChangingLanes, mostSecondsWithoutChangingLanes);
    stats.MostSecondsWithoutJumping = std::max(stats.MostSecondsWithoutJumping, mostSecondsWithoutJumping);
    QueueForSave();
}

// ---- currency totals ----

void UserStats::SetVuzezEdirSpent(VuzezEdirSpendType spendType, int64_t amount) {
    const std::string key = EnumMemberName(spendType);
    // Spending on abilities also feeds a running buffer, which SetInkSpent shares. Only the
    // difference from the stored total is added: with 100 stored, setting 130 adds 30 and setting
    // 80 adds -20. The old total must therefore be read before the map is updated below.
    if (spendType == VuzezEdirSpendType::ABILITIES) {
        AmountSpentOnAbilitiesBuffer = WrappingAdd(
            AmountSpentOnAbilitiesBuffer, detail::WrappingSub(amount, TotalOf(m_VuzezEdirSpent, key)));
    }
    m_VuzezEdirSpent.set(key, amount);
    QueueForSave();
}

void UserStats::SetVuzezEdirEarned(VuzezEdirEarnType earnType, int64_t amount) {
    m_VuzezEdirEarned.set(EnumMemberName(earnType), amount);
    QueueForSave();
}

void UserStats::SetInkSpent(InkSpendType spendType, int64_t amount) {
    const std::string key = EnumMemberName(spendType);
    // The same difference rule as for the other currency, into the same buffer, so the buffer
    // mixes amounts of both.
    if (spendType == InkSpendType::ABILITIES) {
        AmountSpentOnAbilitiesBuffer =
            WrappingAdd(AmountSpentOnAbilitiesBuffer, detail::WrappingSub(amount, TotalOf(m_InkSpent, key)));
    }
    m_InkSpent.set(key, amount);
    QueueForSave();
}

void UserStats::SetInkEarned(InkEarnType earnType, int64_t amount) {
    m_InkEarned.set(EnumMemberName(earnType), amount);
    QueueForSave();
}

void UserStats::AddVuzezEdirSpent(VuzezEdirSpendType spendType, int64_t newAmount) {
    // Going through the setter keeps the abilities buffer right: the setter subtracts the old
    // total again, so the buffer grows by exactly newAmount.
    SetVuzezEdirSpent(spendType, WrappingAdd(GetVuzezEdirSpent(spendType), newAmount));
}

void UserStats::AddVuzezEdirEarned(VuzezEdirEarnType earnType, int64_t newAmount) {
    SetVuzezEdirEarned(earnType, WrappingAdd(GetVuzezEdirEarned(earnType), newAmount));
}

void UserStats::AddInkSpent(InkSpendType spendType, int64_t newAmount) {
    // Relies on SetInkSpent for the buffer and the save, so neither is repeated here.
    SetInkSpent(spendType, WrappingAdd(GetInkSpent(spendType), newAmount));
}

void UserStats::AddInkEarned(InkEarnType earnType, int64_t newAmount) {
    SetInkEarned(earnType, WrappingAdd(GetInkEarned(earnType), newAmount));
}

void UserStats::ResetAmountSpentOnAbilitiesBuffer() {
    // Only the buffer restarts; the spent totals stay, and later ability spending is counted from
    // 0.
    AmountSpentOnAbilitiesBuffer = 0;
    QueueForSave();
}

void UserStats::ResetConsecutiveLosses() {
    ConsecutiveLosses = 0;
    QueueForSave();
}

void UserStats::NotifyPrestige() {
    // Drops the entries of all earn types, so GetVuzezEdirEarned returns 0 and
    // GetTotalProgressionHash falls by their sum. The spent totals and both ink maps are kept.
    m_VuzezEdirEarned.clear();
}

// The one place where this class asks for a local save and a server sync, called after the change
// has been made so that the new value is in place.
void UserStats::QueueForSave() {
    detail::QueueUserLocalSaveAndServerSync();
}

// Private maps are listed under keys without their m_ prefix. The nested statistics follow through
// m_CharacterStats, each level using its own schema.
void UserStats::describe(platform::codec::json::Schema<UserStats>& s) {
    s.field("m_CharacterStats", &UserStats::m_CharacterStats).key("CharacterStats");
    s.field("m_VuzezEdirSpent", &UserStats::m_VuzezEdirSpent).key("VuzezEdirSpent");
    s.field("m_VuzezEdirEarned", &UserStats::m_VuzezEdirEarned).key("VuzezEdirEarned");
    s.field("m_InkSpent", &UserStats::m_InkSpent).key("InkSpent");
    s.field("m_InkEarned", &UserStats::m_InkEarned).key("InkEarned");
    s.field("AmountSpentOnAbilitiesBuffer", &UserStats::AmountSpentOnAbilitiesBuffer);
    s.field("ConsecutiveLosses", &UserStats::ConsecutiveLosses);
    s.field("BestGlobalNightmareScore", &UserStats::BestGlobalNightmareScore);
    s.field("GlobalWins", &UserStats::GlobalWins);
}

}  // namespace kvo::zeph
