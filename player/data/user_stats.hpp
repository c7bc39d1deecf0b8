#pragma once
// The player's statistics: per character, episode and stage run counters, the currency totals by
// earn and spend type, and a few global counters. A new tree already holds an entry for every
// character, episode and stage. Queries take optional filters (left out = all); updates ask the
// save manager for a local save and a cloud sync.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"
#include "player/data/ink_earn_type.hpp"
#include "player/data/ink_spend_type.hpp"
#include "player/data/user_character_stats.hpp"
#include "player/data/user_episode_stats.hpp"
#include "player/data/user_stage_stats.hpp"
#include "player/data/vuzez_edir_earn_type.hpp"
#include "player/data/vuzez_edir_spend_type.hpp"
#include "run/constants/ability_type.hpp"
#include "run/constants/character_type.hpp"
#include "run/constants/episode_stage_type.hpp"
#include "run/constants/episode_type.hpp"
#include "run/constants/lane.hpp"
#include "run/constants/minion_type.hpp"
#include "run/constants/weapon_size.hpp"
#include "run/definitions/lazy_sequence.hpp"

namespace kvo::zeph {

class UserStats : public velmo::VAbstractDataVO {
public:
    using TotalsMap = platform::base::OrderedMap<std::string, int64_t>;
    using OptCharacter = std::optional<CharacterType>;
    using OptEpisode = std::optional<EpisodeType>;
    using OptStage = std::optional<EpisodeStageType>;

    // Ability spending (both currencies) since the special offers last reset it; no save.
    int64_t AmountSpentOnAbilitiesBuffer = 0;
    // Losses since the last win; no save.
    int64_t ConsecutiveLosses = 0;
    // Best boss-kill count of any nightmare run; no save.
    int32_t BestGlobalNightmareScore = 0;
    // Wins over all stages; no save.
    int64_t GlobalWins = 0;

    // Prepopulated: every character × episode × stage (in stage value order).
    UserStats();

    // Adds the entries of the full tree that are missing; existing ones stay as they are.
    void Prepopulate();

    // Entry access: the entry, created with its missing parents when absent; no save.
    UserCharacterStats& GetCharacterStats(CharacterType character);
    UserEpisodeStats& GetEpisodeStats(CharacterType character, EpisodeType episode);
    UserStageStats& GetStageStats(CharacterType character, EpisodeType episode, EpisodeStageType stage);

    // Lazy walks over the live tree; a named entry that is absent yields nothing (no creation).
    // Valid while the tree is not changed in shape and this record lives.
    LazySequence<UserCharacterStats*> GetCharacterStatsGroup(OptCharacter character = {});
    LazySequence<UserEpisodeStats*> GetEpisodeStatsGroup(OptCharacter character = {},
                                                         OptEpisode episode = {});
    LazySequence<UserStageStats*> GetStageStatsGroup(OptCharacter character = {}, OptEpisode episode = {},
                                                     OptStage stage = {});

    // Sums over the stage group.
    int64_t GetWins(OptCharacter character = {}, OptEpisode episode = {}, OptStage stage = {});
    int64_t GetLosses(OptCharacter character = {}, OptEpisode episode = {}, OptStage stage = {});
    int64_t GetDistanceTravelled(OptCharacter character = {}, OptEpisode episode = {}, OptStage stage = {});
    int64_t GetDamageDealt(OptCharacter character = {}, OptEpisode episode = {}, OptStage stage = {});
    int64_t GetDamageReceived(OptCharacter character = {}, OptEpisode episode = {}, OptStage stage = {});
    int64_t GetDamageBlocked(OptCharacter character = {}, OptEpisode episode = {}, OptStage stage = {});
    int64_t GetDamageHealed(OptCharacter character = {}, OptEpisode episode = {}, OptStage stage = {});
    // The key's count (0 when absent), or with no key the sum of the map; summed over the group.
    int64_t GetAbilitiesUsed(OptCharacter character = {}, OptEpisode episode = {}, OptStage stage = {},
                             std::optional<AbilityType> abilityType = {});
    int64_t GetMinionsKilled(OptCharacter character = {}, OptEpisode episode = {}, OptStage stage = {},
                             std::optional<MinionType> minionType = {});
    int64_t GetWeaponsThrown(OptCharacter character = {}, OptEpisode episode = {}, OptStage stage = {},
                             std::optional<WeaponSize> weaponSize = {});
    int64_t GetSecondsInLane(OptCharacter character, OptEpisode episode, OptStage stage, Lane lane);

    // Over the episode group: sums, and the maximum for the best score.
    int64_t GetNightmarePlayCount(OptCharacter character = {}, OptEpisode episode = {});
    int64_t GetNightmareBossesKilled(OptCharacter character = {}, OptEpisode episode = {});
    int32_t GetBestNightmareScore(OptCharacter character = {}, OptEpisode episode = {});

    // Over the character group: the sum of jumps, the maxima of the time records.
    int64_t GetJumpCount(OptCharacter character = {});
    int32_t GetMostSecondsWithoutChangingLanes(OptCharacter character = {});
    int32_t GetMostSecondsWithoutJumping(OptCharacter character = {});

    // The type's total (0 when absent), or with no type the sum of the map.
    int64_t GetVuzezEdirSpent(std::optional<VuzezEdirSpendType> spendType = {}) const;
    int64_t GetVuzezEdirEarned(std::optional<VuzezEdirEarnType> earnType = {}) const;
    int64_t GetInkSpent(std::optional<InkSpendType> spendType = {}) const;
    int64_t GetInkEarned(std::optional<InkEarnType> earnType = {}) const;

    // The sum of every total in the four currency maps.
    int64_t GetTotalProgressionHash() const;

    // Stage counters (each queues a save).
    void SetWins(CharacterType character, EpisodeType episode, EpisodeStageType stage, int64_t wins);
    void SetLosses(CharacterType character, EpisodeType episode, EpisodeStageType stage, int64_t losses);
    void SetDistanceTravelled(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                              int64_t distanceTravelled);
    void SetDamageDealt(CharacterType character, EpisodeType episode, EpisodeStageType stage, int64_t damage);
    void SetDamageReceived(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                           int64_t damage);
    void SetDamageBlocked(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                          int64_t damage);
    void SetDamageHealed(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                         int64_t damage);
    void SetAbilitiesUsed(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                          AbilityType abilityType, int64_t uses);
    void SetMinionsKilled(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                          MinionType minionType, int64_t kills);
    void SetWeaponsThrown(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                          WeaponSize weaponSize, int64_t throws);
    void SetSecondsInLane(CharacterType character, EpisodeType episode, EpisodeStageType stage, Lane lane,
                          int64_t seconds);
    void AddDistanceTravelled(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                              int64_t newDistanceTravelled);
    void AddDamageStats(CharacterType character, EpisodeType episode, EpisodeStageType stage, int64_t dealt,
                        int64_t received, int64_t blocked, int64_t healed);
    void AddAbilitiesUsed(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                          AbilityType abilityType, int64_t newUses);
    void AddMinionsKilled(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                          MinionType minionType, int64_t newKills);
    void AddWeaponsThrown(CharacterType character, EpisodeType episode, EpisodeStageType stage,
                          WeaponSize weaponSize, int64_t newThrows);
    void AddSecondsInLane(CharacterType character, EpisodeType episode, EpisodeStageType stage, Lane lane,
                          int64_t seconds);
    // Wins + 1, GlobalWins + 1, ConsecutiveLosses = 0.
    void IncrementWins(CharacterType character, EpisodeType episode, EpisodeStageType stage);
    // Losses + 1, ConsecutiveLosses + 1.
    void IncrementLosses(CharacterType character, EpisodeType episode, EpisodeStageType stage);

    // Episode and character counters (each queues a save).
    void SetNightmarePlayCount(CharacterType character, EpisodeType episode, int64_t playCount);
    void SetNightmareBossesKilled(CharacterType character, EpisodeType episode, int64_t bossesKilled);
    void SetBestNightmareScore(CharacterType character, EpisodeType episode, int32_t score);
    void SetJumpCount(CharacterType character, int64_t jumpCount);
    void SetMostSecondsWithoutChangingLanes(CharacterType character, int32_t seconds);
    void SetMostSecondsWithoutJumping(CharacterType character, int32_t seconds);
    void AddJumpCount(CharacterType character, int64_t newJumpCount);
    // One run of the episode's nightmare stage with that many boss kills.
    void TrackGloamdash(CharacterType character, EpisodeType episode, int32_t bossKills);
    // Each time record becomes the larger of itself and the new value.
    void TrackTimeStats(CharacterType character, int32_t mostSecondsWithoutChangingLanes,
                        int32_t mostSecondsWithoutJumping);

    // Currency totals (each queues a save). Spending on ABILITIES also grows the ability buffer
    // by the change of that total.
    void SetVuzezEdirSpent(VuzezEdirSpendType spendType, int64_t amount);
    void SetVuzezEdirEarned(VuzezEdirEarnType earnType, int64_t amount);
    void SetInkSpent(InkSpendType spendType, int64_t amount);
    void SetInkEarned(InkEarnType earnType, int64_t amount);
    void AddVuzezEdirSpent(VuzezEdirSpendType spendType, int64_t newAmount);
    void AddVuzezEdirEarned(VuzezEdirEarnType earnType, int64_t newAmount);
    void AddInkSpent(InkSpendType spendType, int64_t newAmount);
    void AddInkEarned(InkEarnType earnType, int64_t newAmount);

    void ResetAmountSpentOnAbilitiesBuffer();
    void ResetConsecutiveLosses();

    // The rerun forgets what was earned in Vuzez Edir; no save (the rerun saves itself).
    void NotifyPrestige();

    // Read-only views of the tree and the totals.
    const platform::base::OrderedMap<std::string, UserCharacterStats>& CharacterStats() const {
        return m_CharacterStats;
    }
    const TotalsMap& VuzezEdirSpentTotals() const { return m_VuzezEdirSpent; }
    const TotalsMap& VuzezEdirEarnedTotals() const { return m_VuzezEdirEarned; }
    const TotalsMap& InkSpentTotals() const { return m_InkSpent; }
    const TotalsMap& InkEarnedTotals() const { return m_InkEarned; }

    static void describe(platform::codec::json::Schema<UserStats>& s);

private:
    // Asks the save manager for a local save and a cloud sync.
    void QueueForSave();

    // Character id → tree, in insertion order.
    platform::base::OrderedMap<std::string, UserCharacterStats> m_CharacterStats;
    // Spend or earn type member name → total.
    TotalsMap m_VuzezEdirSpent;
    TotalsMap m_VuzezEdirEarned;
    TotalsMap m_InkSpent;
    TotalsMap m_InkEarned;
};

}  // namespace kvo::zeph
