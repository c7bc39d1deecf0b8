// The game-over prompt's reward processing: what the finished run gives the player record.
#include <algorithm>
#include <cmath>
#include <exception>

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "platform/base/format.hpp"
#include "platform/core/log.hpp"
#include "player/analytics/currency_name.hpp"
#include "player/analytics/currency_type.hpp"
#include "player/analytics/reward_data.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/data/user_data.hpp"
#include "player/data/user_stats.hpp"
#include "run/constants/character_constants.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/lane.hpp"
#include "run/constants/minion_type.hpp"
#include "run/constants/stage_constants.hpp"
#include "run/constants/weapon_size.hpp"
#include "run/definitions/character_definition.hpp"
#include "run/definitions/character_definition_extensions.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/goal_util.hpp"
#include "run/definitions/skin_data_definition.hpp"
#include "run/definitions/skin_data_definition_extensions.hpp"
#include "run/definitions/stage_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "run/definitions/xp_definition.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/weapon_session.hpp"
#include "ui/run/game_over_data.hpp"
#include "ui/run/prompt_game_over_controller.hpp"
#include "ui/store/bundle_util.hpp"
#include "ui/store/iap_manager.hpp"
#include "ui/store/iap_store_item_vo.hpp"
#include "ui/store/special_offers_manager.hpp"
#include "ui/store/store_data.hpp"
#include "util/fps_tracker.hpp"

namespace kvo::zeph {

namespace {

constexpr const char* LOG_PREFIX = "[PromptGameOverController] - ";
// UpdateUserStats loops over these three tables, so a value left out of one gets no entry in the
// player's statistics.
constexpr MinionType MINION_TYPES[] = {MinionType::WALKER, MinionType::FLYER, MinionType::JUMPER};
constexpr WeaponSize WEAPON_SIZES[] = {WeaponSize::SMALL, WeaponSize::MEDIUM, WeaponSize::LARGE};
constexpr Lane LANES[] = {Lane::LEFT, Lane::MIDDLE, Lane::RIGHT};

// The single-precision product, to the nearest integer with halves to the even neighbour.
int32_t RoundedProduct(float multiplier, int32_t value) {
    // With a multiplier of 0.5, a value of 5 gives 2.5 and rounds to 2, while 7 gives 3.5 and
    // rounds to 4. A float holds whole numbers exactly only up to 16777216, so larger values may
    // already be off before the product is taken.
    const float product = multiplier * static_cast<float>(value);
    return static_cast<int32_t>(std::nearbyintf(product));
}

// The name is looked up on the first call and kept in the static, so callers can hold the
// reference for as long as the program runs.
const std::string& VuzezEdirName() {
    static const std::string name = EnumMemberName(CurrencyName::VUZEZ_EDIR);
    return name;
}
const std::string& GrindType() {
    static const std::string type = EnumMemberName(CurrencyType::GRIND);
    return type;
}

template <typename T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::ranges::find(list, value) != list.end();
}

}  // namespace

// Pays out one finished run. The updaters share m_GameOverData, which holds what the prompt shows,
// and m_GameOverReward, which holds what the tracking call reports. Their order matters: UpdateXP
// has to store the previous level before UpdateUnlockedSkins walks the levels gained, and the card
// sequence is built last because it reads what the others left in m_GameOverData.
void PromptGameOverController::ProcessGameOver() {
    // The flag is set before any work, and even before the null checks, so a second call does
    // nothing. Without it a repeated call would pay the currency and XP again and count the win or
    // loss twice.
    if (m_HasProcessedGameOver) return;
    m_HasProcessedGameOver = true;
    if (!m_GameSession || !m_UserData || !m_GameOverData) {
        platform::log::error(std::string(LOG_PREFIX) + "No run or player record: no rewards processed");
        return;
    }
    FPSTracker::Stop();
    platform::log::info(platform::base::format("[FPS] {0:0} - [{1:0}, {2:0}]", FPSTracker::FPSAvg(),
                                               FPSTracker::FPSMin(), FPSTracker::FPSMax()));

    const GameSession& session = *m_GameSession;
    // Thrown weapons are weighted 1, 2 and 3 by size: 4 small, 2 medium and 1 large give 4 + 4 + 3
    // = 11. The figure goes only to TrackRunEnd and changes nothing in the player record.
    int32_t weaponDamage = session.GetWeaponsThrownCount(WeaponSize::SMALL) +
                           2 * session.GetWeaponsThrownCount(WeaponSize::MEDIUM) +
                           3 * session.GetWeaponsThrownCount(WeaponSize::LARGE);
    // A weapon dropped by the character adds the damage from its own definition, not a size
    // weight. Each pointer on the way is tested, so a run without such a weapon adds nothing.
    if (session.CharacterSession && session.CharacterSession->DroppedWeapon &&
        session.CharacterSession->DroppedWeapon->Definition())
        weaponDamage += session.CharacterSession->DroppedWeapon->Definition()->GetDamage();

    // Created before the updaters run, because UpdateVuzezEdir, UpdateXP, CompleteGoal and
    // UpdateUnlockedSkins add to it without a null check.
    m_GameOverReward = std::make_shared<RewardData>();
    UpdateUserStats();
    UpdateVuzezEdir();
    UpdateXP();
    UpdateGoals();
    UpdateUnlockedSkins();
    UpdateUnlockedIAP();
    UpdateLoginUpsell();

    // Tracking comes after the updaters so that the reward it sends is complete. A run with no
    // episode definition is reported with an empty title.
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->m_TrackingManager) {
        const EpisodeSession* episode = session.EpisodeSession.get();
        const std::string title =
            episode && episode->Definition ? episode->Definition->TitleKey : std::string();
        // Rounded to the nearest metre rather than cut off, so 99.6 is reported as 100.
        const int32_t distance =
            static_cast<int32_t>(std::nearbyintf(static_cast<float>(session.MetersTravelled())));
        app->m_TrackingManager->TrackRunEnd(title, session.BossKillCounter(), weaponDamage,
                                            session.DamageDealt, m_GameOverReward, distance,
                                            session.DamageReceived);
    }
    BuildMainCardSequence();
}

// Adds the run's counters to the lifetime statistics, keyed by character, episode and stage. With
// no statistics object it returns early, and the previous nightmare record is then left as it was.
void PromptGameOverController::UpdateUserStats() {
    const GameSession& session = *m_GameSession;
    UserStats* stats = m_UserData->Stats.get();
    if (!stats) return;
    const CharacterType c = m_CharacterType;
    const EpisodeType e = m_EpisodeType;
    const EpisodeStageType s = m_StageType;
    // A nightmare run counts as neither a win nor a loss. The best score is read before this run's
    // boss kills are handed over, so the stored record is the one from before the run.
    if (IsNightmare()) {
        m_GameOverData->PreviousNightmareRecord = stats->GetBestNightmareScore({}, e);
        stats->TrackGloamdash(c, e, session.BossKillCounter());
    } else if (m_GameOverPromptData.DidPlayerWin) {
        stats->IncrementWins(c, e, s);
    } else {
        stats->IncrementLosses(c, e, s);
    }
    stats->AddDistanceTravelled(c, e, s, static_cast<int64_t>(std::nearbyint(session.MetersTravelled())));
    stats->AddDamageStats(c, e, s, session.DamageDealt, session.DamageReceived, session.DamageBlocked,
                          session.DamageHealed);
    // Only abilities in the current loadout are asked for, so the session's count for any other
    // ability is not recorded here.
    for (AbilityType ability : m_UserData->GetAbilityLoadout())
        stats->AddAbilitiesUsed(c, e, s, ability, session.GetAbilityUseCount(ability));
    for (MinionType type : MINION_TYPES)
        stats->AddMinionsKilled(c, e, s, type, session.GetMinionKillCount(type));
    for (WeaponSize size : WEAPON_SIZES)
        stats->AddWeaponsThrown(c, e, s, size, session.GetWeaponsThrownCount(size));
    for (Lane lane : LANES) stats->AddSecondsInLane(c, e, s, lane, session.GetSecondsInLane(lane));
    // Jumps and the two longest streaks are kept per character only, without episode or stage.
    stats->AddJumpCount(c, session.JumpCount);
    stats->TrackTimeStats(c, session.MostSecondsWithoutChangingLanes(), session.MostSecondsWithoutJumping());
}

void PromptGameOverController::UpdateVuzezEdir() {
    const GameSession& session = *m_GameSession;
    // Read before the gifts below, so it is the balance without this run's earnings.
    m_GameOverData->PreviousVuzezEdir = m_UserData->VuzezEdir();
    const int32_t pickups = session.VuzezEdirFromPickups();
    const int32_t kills = session.VuzezEdirFromKills();
    // The bonus is taken on the sum and rounded once. With a multiplier of 0.5, 30 from pickups
    // and 21 from kills, 25.5 becomes 26 and the total is 77. Rounding each part separately would
    // give 15 + 10 = 25 instead.
    const int32_t bonus = RoundedProduct(session.NightmareBonusMultiplier(), pickups + kills);
    // Three separate gifts let each amount carry its own earn type; together they equal the total
    // stored below.
    m_UserData->GiveVuzezEdir(pickups, VuzezEdirEarnType::COLLECTION);
    m_UserData->GiveVuzezEdir(kills, VuzezEdirEarnType::ENEMIES);
    m_UserData->GiveVuzezEdir(bonus, VuzezEdirEarnType::NIGHTMARE_BONUS);
    // Goal payments are not part of this total: CompleteGoal adds them to the player record and
    // the reward only.
    m_GameOverData->TotalVuzezEdir = pickups + kills + bonus;
    m_GameOverReward->AddVirtualCurrency(VuzezEdirName(), GrindType(), m_GameOverData->TotalVuzezEdir);
}

void PromptGameOverController::UpdateXP() {
    const GameSession& session = *m_GameSession;
    // Both values must be read before AddCharacterXP. The previous level is used again for the
    // level loop in UpdateUnlockedSkins and for the progress card.
    m_GameOverData->PreviousLevel = m_UserData->GetCharacterLevel(m_CharacterType);
    m_GameOverData->PreviousXP = m_UserData->GetCharacterXP(m_CharacterType);
    int32_t xp = session.ExperiencePointsCollected();
    // The xp on the right is still the collected amount, so the bonus is added once: 200 points at
    // 0.25 give 50 more, 250 in all.
    xp += RoundedProduct(session.NightmareBonusMultiplier(), xp);
    m_UserData->AddCharacterXP(m_CharacterType, xp);
    m_GameOverData->TotalXP = xp;
    m_GameOverReward->AddItem(XP, EXP, xp);
}

// Goals need a win; a lost run completes none. Each condition is checked on its own, so one win
// can complete all three.
void PromptGameOverController::UpdateGoals() {
    if (!m_GameOverPromptData.DidPlayerWin) return;
    const GameSession& session = *m_GameSession;
    CompleteGoal(EpisodeGoal::WIN);
    // Reaching the requirement exactly is enough. Without a stage definition there is no
    // threshold, and the goal is not granted.
    const EpisodeSession* episode = session.EpisodeSession.get();
    if (episode && episode->StageDefinition &&
        session.TotalVuzezEdirObtained() >= episode->StageDefinition->VuzezEdirGoalRequirement)
        CompleteGoal(EpisodeGoal::VUZEZ_EDIR);
    if (session.CharacterSession && !session.CharacterSession->HasPlayerTakenDamage())
        CompleteGoal(EpisodeGoal::NO_DAMAGE);
    // CompletedGoals receives only goals completed for the first time, so this happens on the
    // first win of a final act and not when that act is won again.
    if (IsFinalAct() && Contains(m_GameOverData->CompletedGoals, EpisodeGoal::WIN))
        m_UserData->SetNightmareRevealEpisode(m_EpisodeType);
}

// Marks a goal as done and pays for it, once per episode, stage and goal. The check at the top is
// what stops a replayed stage from paying again, and it also keeps old goals out of
// CompletedGoals.
void PromptGameOverController::CompleteGoal(EpisodeGoal goal) {
    if (m_UserData->HasCompletedGoalForEpisodeStage(m_EpisodeType, m_StageType, goal)) return;
    m_UserData->SetGoalCompleteForEpisodeStage(m_EpisodeType, m_StageType, goal);
    const int32_t reward = GoalUtil::GetRewardForEpisodeStage(m_EpisodeType, m_StageType, goal);
    m_UserData->GiveVuzezEdir(reward, VuzezEdirEarnType::GOALS);
    m_GameOverData->CompletedGoals.push_back(goal);
    m_GameOverReward->AddVirtualCurrency(VuzezEdirName(), GrindType(), reward);
}

// Collects the skins the run unlocked. The gold skin is checked whatever the outcome, while
// everything after the win check needs a win. Without a character definition or skin data nothing
// is unlocked.
void PromptGameOverController::UpdateUnlockedSkins() {
    const GameSession& session = *m_GameSession;
    std::shared_ptr<CharacterDefinition> character =
        session.CharacterSession ? session.CharacterSession->Definition() : nullptr;
    const SkinDataDefinition* skinData =
        session.Definition ? session.Definition->SkinDataDefinition.get() : nullptr;
    if (!character || !skinData) return;

    if (CharacterDefinitionExtensions::CheckGoldSkinRequirement(*character)) {
        m_GameOverData->UnlockedGoldSkinID = character->GoldSkinID;
        m_GameOverReward->AddItem(GOLD_SKIN, GrindType(), 1);
    }
    if (!m_GameOverPromptData.DidPlayerWin) return;

    // Only the stage named in the skin data unlocks the episode skin, and a skin the player
    // already has is passed over. If the lookup throws, the error is logged and the level and
    // weapon skins below are still handled.
    if (m_StageType == skinData->EpisodeSkinUnlockStage) {
        try {
            const std::string skin =
                CharacterDefinitionExtensions::GetEpisodeSkinID(*character, m_EpisodeType);
            if (!m_UserData->IsEpisodeSkinAvailable(m_CharacterType, skin)) {
                m_UserData->GiveCharacterSkin(skin);
                m_GameOverData->UnlockedCharacterSkins.push_back(skin);
                m_GameOverReward->AddItem(skin, GrindType(), 1);
            }
        } catch (const std::exception& e) {
            platform::log::error(std::string(LOG_PREFIX) + "No episode skin: " + e.what());
        }
    }

    // UpdateXP has already added the points, so this is the new level. Going from 4 to 6 visits 5
    // and 6; with no level gained the loop body does not run.
    const int32_t level = m_UserData->GetCharacterLevel(m_CharacterType);
    const std::vector<int32_t>& bonusLevels = skinData->CharacterBonusSkinUnlockLevels;
    for (int32_t l = m_GameOverData->PreviousLevel + 1; l <= level; ++l) {
        // Each level gets its own reward for the level-up tracking, next to the reward for the
        // whole run. It stays empty for a level that brings no skin, and that level is still
        // tracked.
        auto levelReward = std::make_shared<RewardData>();
        // The position of a level in bonusLevels is also the position of its skin. With levels 5
        // and 10, level 10 is found at index 1 and gives BonusSkinIDs[1]. A skin list shorter than
        // the level list simply yields no skin.
        const auto found = std::ranges::find(bonusLevels, l);
        const size_t k = size_t(found - bonusLevels.begin());
        if (found != bonusLevels.end() && k < character->BonusSkinIDs.size()) {
            const std::string& skin = character->BonusSkinIDs[k];
            m_GameOverData->UnlockedCharacterSkins.push_back(skin);
            levelReward->AddItem(skin, LEVEL_UP, 1);
            m_GameOverReward->AddItem(skin, LEVEL_UP, 1);
        }
        ZEPHApplication* app = ZEPHApplication::Instance();
        if (app && app->m_TrackingManager)
            app->m_TrackingManager->TrackLevelUp(
                platform::base::format("Level_{0}", l), levelReward,
                CharacterConstants::GetIDForType(m_UserData->ActiveCharacter()));
    }

    // Skins already available are skipped, so replaying a stage shows no card for them. If an
    // exception ends the loop, the skins given before it stay given and listed.
    try {
        for (const std::string& skin : SkinDataDefinitionExtensions::GetWeaponSkinIDsUnlockedAtStage(
                 *skinData, m_EpisodeType, m_StageType)) {
            if (m_UserData->IsWeaponSkinAvailable(skin)) continue;
            m_UserData->GiveWeaponSkin(skin);
            m_GameOverData->UnlockedWeaponSkins.push_back(skin);
            m_GameOverReward->AddItem(skin, GrindType(), 1);
        }
    } catch (const std::exception& e) {
        platform::log::error(std::string(LOG_PREFIX) + "No weapon skins: " + e.what());
    }
}

// Collects the store offers to show. The order of the checks is the order of the offer cards in
// the sequence.
void PromptGameOverController::UpdateUnlockedIAP() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    SpecialOffersManager* offers = app ? app->SpecialOffersManager.get() : nullptr;
    const bool win = m_GameOverPromptData.DidPlayerWin;
    if (offers) {
        if (offers->TryUnlockStarterBundleSpecialOffer(m_StageType, win))
            m_GameOverData->UnlockedIAP.push_back(SpecialOffersManager::STARTER_BUNDLE_ID);
        // The outcome is tested first in both conditions, so the offer for the other outcome is
        // not even tried.
        if (!win && offers->TryUnlockIAPHardTimesSpecialOffer())
            m_GameOverData->UnlockedIAP.push_back(SpecialOffersManager::HARD_TIMES_ID);
        if (win && offers->TryUnlockIAPMasterySpecialOffer())
            m_GameOverData->UnlockedIAP.push_back(SpecialOffersManager::MASTERY_ID);
    }
    // Runs after the checks above so that it can skip offers they have just added.
    if (win) AddUnseenOfferCards();
}

void PromptGameOverController::AddUnseenOfferCards() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->IsConnectedToNetwork || !app->IAPManager || !app->IAPManager->IsAvailable()) return;
    std::shared_ptr<AppData> appData = app->AppData();
    const StoreData* store = appData ? appData->Store.get() : nullptr;
    if (!store) return;
    const std::vector<std::string> unseen = m_UserData->GetUnseenIAPOffers();
    for (const std::string& id : unseen) {
        // An offer unlocked a moment ago may also be on the unseen list; without this check it
        // would get two cards.
        if (Contains(m_GameOverData->UnlockedIAP, id)) continue;
        std::shared_ptr<IAPStoreItemVO> item = store->GetIAPStoreItemByID(id);
        if (!item || !BundleUtil::IsOfferEligible(*item)) continue;
        m_GameOverData->UnlockedIAP.push_back(id);
    }
}

void PromptGameOverController::UpdateLoginUpsell() {
    if (!m_GameOverPromptData.DidPlayerWin) return;
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->SpecialOffersManager && app->SpecialOffersManager->TryUnlockLoginUpsellFromWins())
        m_GameOverData->ShouldShowLoginUpsell = true;
}

// Turns the results into the ordered list of cards; the order of the calls below is the order in
// the sequence. The list is cleared first, so building it again does not repeat cards.
void PromptGameOverController::BuildMainCardSequence() {
    m_CardSequence.clear();
    const auto add = [this](GameOverCardType type, const std::string& skin = {},
                            const std::string& iap = {}) {
        m_CardSequence.push_back(GameOverCardVO{type, skin, iap});
    };
    if (IsNightmare())
        add(GameOverCardType::NIGHTMARE);
    else
        add(m_GameOverPromptData.DidPlayerWin ? GameOverCardType::WIN : GameOverCardType::LOSE);
    if (m_GameSession && m_GameSession->EnergyFromPickups() > 0) add(GameOverCardType::EARN_ENERGY);
    const XPDefinition* xp =
        m_GameSession && m_GameSession->Definition ? m_GameSession->Definition->XPDefinition.get() : nullptr;
    // The level from before the run decides. With a maximum of 20, a run that goes from 19 to 20
    // still gets its progress card, and a character already at 20 gets none.
    if (xp && m_GameOverData->PreviousLevel < xp->CharacterMaxLevel) add(GameOverCardType::PROGRESS);
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    const StoreData* store = appData ? appData->Store.get() : nullptr;
    for (const std::string& id : m_GameOverData->UnlockedIAP) {
        // An id with no store item gets no card, and without store data no offer card is added at
        // all.
        if (store && store->GetIAPStoreItemByID(id)) add(GameOverCardType::IAP, {}, id);
    }
    for (const std::string& skin : m_GameOverData->UnlockedCharacterSkins)
        add(GameOverCardType::UNLOCK_CHARACTER_SKIN, skin);
    if (!m_GameOverData->UnlockedGoldSkinID.empty())
        add(GameOverCardType::UNLOCK_CHARACTER_SKIN, m_GameOverData->UnlockedGoldSkinID);
    for (const std::string& skin : m_GameOverData->UnlockedWeaponSkins)
        add(GameOverCardType::UNLOCK_WEAPON_SKIN, skin);
    if (m_GameOverData->ShouldShowLoginUpsell) add(GameOverCardType::LOGIN);
    // Added without a condition, so the sequence holds at least an outcome card and this one.
    add(GameOverCardType::STATS);
}

}  // namespace kvo::zeph
