/*
 * Holds one player's record in fields behind accessors and converts it to and from JSON, a local
 * byte payload and a server text payload. Character and ability entries sit in maps and lists
 * under string IDs, so a getter turns its enum into an ID and falls back to a default when nothing
 * is stored. Gameplay setters write the field first, then notify observers where a binding exists
 * and ask for a save, while some plain setters only assign. Prestige steers several rules at once:
 * the stage count, the lowest ability level and the allowed slot count. Certain getters are not
 * const, because reading may create an entry, drop a stale choice or run the one-time forcing.
 */
#pragma once
// The player's persistent record: currencies, energy, rerun level, characters with their
// experience and skins, cosmetics, abilities and loadout, episode progress, reward timers,
// statistics, purchase bookkeeping, offer lists, prompt flags, consent and account stamps.
// Every mutator that changes persistent data queues a save; observers listen on Bindings().
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/date_time.hpp"
#include "platform/base/ordered_map.hpp"
#include "player/data/episode_goal_data_vo.hpp"
#include "player/data/gdpr_consent_state.hpp"
#include "player/data/ink_earn_type.hpp"
#include "player/data/ink_spend_type.hpp"
#include "player/data/user_daily_reward_vo.hpp"
#include "player/data/user_free_gift_reward_vo.hpp"
#include "player/data/user_iap_transaction_vo.hpp"
#include "player/data/user_skin_data_vo.hpp"
#include "player/data/user_stats.hpp"
#include "player/data/vuzez_edir_earn_type.hpp"
#include "player/data/vuzez_edir_spend_type.hpp"
#include "player/data/xp_data.hpp"
#include "run/constants/ability_type.hpp"
#include "run/constants/character_type.hpp"
#include "run/constants/cosmetic_category.hpp"
#include "run/constants/episode_goal.hpp"
#include "run/constants/episode_stage_type.hpp"
#include "run/constants/episode_type.hpp"
#include "run/constants/weapon_size.hpp"

namespace platform::services {
// Used below only as a pointer or reference parameter, so a declaration is enough and includers
// are spared the store headers.
struct Product;
}  // namespace platform::services

namespace kvo::zeph {

// Appears only inside a shared_ptr parameter, which does not need the full type here.
class IAPStoreItemVO;

// The nested records and the map entries for experience, skins and goals are shared pointers, so a
// member-wise copy of a record would share them with the original instead of duplicating them.
class UserData : public velmo::VAbstractDataVO {
public:
    // In this class find() gives a pointer that is null when the key is absent, so one lookup both
    // tests and reads. Indexing with [] instead yields a slot that may hold a null pointer and has
    // to be filled before use.
    template <typename V>
    using Map = platform::base::OrderedMap<std::string, V>;
    using OptString = std::optional<std::string>;

    // The version that a new record starts with, through the initializer of Version.
    static constexpr int32_t VERSION_002 = 2;
    // Also the starting amount: a new record begins with full energy.
    static constexpr int32_t MAX_ENERGY = 6;
    static constexpr int32_t ENERGY_CHARGE_MINUTES = 20;
    static constexpr int32_t MAX_ENERGY_DROP_MATCH_COOLDOWN = 5;
    static constexpr int32_t MAX_COLLECTABLE_DROP_MATCH_COOLDOWN = 7;
    // With the stage rule in GetEpisodeStageCount, a record at this prestige has 5 + 6 = 11
    // stages.
    static constexpr int32_t MAX_PRESTIGE = 5;
    // Upper bound of the slot count, and at prestige 0 its lower bound too, so a record there has
    // exactly this many slots after any call of SetUnlockedAbilitySlotCount.
    static constexpr int32_t MAX_ABILITY_SLOTS = 3;

    // The members a shallow decode reads.
    static constexpr std::array<std::string_view, 14> SHALLOW_COPY_FIELDS = {
        "Version",
        "m_ServerDataVersion",
        "m_engineUserId",
        "VuzezEdir",
        "Ink",
        "Prestige",
        "LastSyncedDeviceID",
        "LastSaveDate",
        "TotalProgressionHash",
        "IsServerDataVersionValid",
        "m_HiddenEmail",
        "m_GDPRPrivacyConsentStatus",
        "m_GDPRConsentStatus",
        "ShouldForceUseServerDataViaCustomerService"};

    // These names are what Raise sends. It takes a name and no value, so an observer has to read
    // the new state back from the record, which is why mutators assign before they raise.
    static constexpr const char* BINDING_VUZEZ_EDIR = "BINDING_VUZEZ_EDIR";
    static constexpr const char* BINDING_INK = "BINDING_INK";
    static constexpr const char* BINDING_ACTIVE_CHARACTER = "BINDING_ACTIVE_CHARACTER";
    // Raised on each experience write, even when the character's level stays the same.
    static constexpr const char* BINDING_CHARACTER_LEVEL = "BINDING_CHARACTER_LEVEL";
    // Raised for a skin that was not owned before; giving an owned one again stays silent.
    static constexpr const char* BINDING_CHARACTER_SKIN_GIVEN = "BINDING_CHARACTER_SKIN_GIVEN";
    static constexpr const char* BINDING_WEAPON_SKIN_GIVEN = "BINDING_WEAPON_SKIN_GIVEN";
    static constexpr const char* BINDING_ACTIVE_CHARACTER_SKIN = "BINDING_ACTIVE_CHARACTER_SKIN";
    static constexpr const char* BINDING_ACTIVE_WEAPON_SKIN = "BINDING_ACTIVE_WEAPON_SKIN";
    // Raised when UnlockAbility stores a first level. LockAbility raises no binding, and a level
    // change goes out under the ability level name.
    static constexpr const char* BINDING_ABILITY_UNLOCKED = "BINDING_ABILITY_UNLOCKED";
    static constexpr const char* BINDING_ABILITY_LEVEL = "BINDING_ABILITY_LEVEL";
    static constexpr const char* BINDING_ABILITY_SLOT = "BINDING_ABILITY_SLOT";
    static constexpr const char* BINDING_ENERGY = "BINDING_ENERGY";
    // The text differs from the constant's name, so observers must subscribe through the constant
    // and not through a retyped string.
    static constexpr const char* BINDING_ENERGY_CHARGESTART = "BINDING_CHARGESTART";
    // Raised once for each character that newly receives the cosmetic, so a single gift can raise
    // it several times in a row.
    static constexpr const char* BINDING_COSMETIC_GIVEN = "BINDING_COSMETIC_GIVEN";
    // Covers equipping, unequipping and the removal of all cosmetics, so an observer should be
    // ready to find the slot empty.
    static constexpr const char* BINDING_ACTIVE_COSMETIC = "BINDING_ACTIVE_COSMETIC";

    UserData();

    // True only while a shallow decode runs.
    static bool UseShallowCopy();
    // The switch is static and belongs to no single record, so code that turns it on must turn it
    // off again, on failure as well, or later decodes would be treated as shallow too.
    static void SetUseShallowCopy(bool value);

    // --- JSON and payloads -------------------------------------------------------------------
    std::string ToJSON();
    // The record decoded from JSON text; null when the text does not decode.
    static std::shared_ptr<UserData> FromJSON(std::string_view json, bool isShallow);
    // The local form is raw bytes and the server form is text, so each has to be read back by its
    // own Decrypt function.
    std::vector<uint8_t> GetEncryptedLocalPayload();
    std::string GetEncryptedServerPayload();
    static std::shared_ptr<UserData> DecryptFromLocalPayload(std::span<const uint8_t> encryptedBytes,
                                                             bool isShallow);
    // Never null: an empty or undecodable payload gives a new record.
    static std::shared_ptr<UserData> DecryptFromServerPayload(const OptString& encryptedPayload,
                                                              bool isShallow);

    bool CanEncodeProperty(std::string_view propertyName) const;
    bool CanDecodeProperty(std::string_view propertyName) const;
    // Same answer as the longer name; change the rule in CanEncodeProperty so that both spellings
    // stay in step.
    bool canEncode(std::string_view member) const { return CanEncodeProperty(member); }
    bool canDecode(std::string_view member) const { return CanDecodeProperty(member); }
    void HandleAfterJSONDecode();
    // Forwards to HandleAfterJSONDecode, which is the place to add work that must follow a decode.
    void afterDecode() { HandleAfterJSONDecode(); }

    // Asks the save manager for a local save and a cloud sync; on a stand-in, logs the lost change
    // at Error level instead.
    void QueueForSave();
    // A record handed out while none is installed: nothing keeps or saves it.
    void MarkAsStandIn() { m_IsStandIn = true; }
    // Lets a caller find out beforehand that changes made to this record will not be kept.
    bool IsStandIn() const { return m_IsStandIn; }

    // --- Account and sync stamps ---------------------------------------------------------------
    int32_t Version = VERSION_002;
    bool ShouldForceUseServerDataViaCustomerService = false;
    bool IsServerDataVersionValid = false;
    // Stays without a value until a stamp is set, which keeps "not stamped yet" apart from an
    // empty string. The same holds for LastSaveDate.
    OptString LastSyncedDeviceID;
    OptString LastSaveDate;
    int64_t TotalProgressionHash = 0;
    bool IsNightmareRevealEpisodeSet = false;
    // Plain setters of the stamps above (no save request).
    void SetLastSyncedDeviceID(const OptString& value) { LastSyncedDeviceID = value; }
    void SetLastSaveDate(const OptString& value) { LastSaveDate = value; }
    void SetTotalProgressionHash(int64_t value) { TotalProgressionHash = value; }
    void SetIsServerDataVersionValid(bool value) { IsServerDataVersionValid = value; }

    uint32_t ServerDataVersion() const { return m_ServerDataVersion; }
    // Assigns without the forced save that SetServerDataVersion makes, so use it when the number
    // is being loaded and not changed.
    void InitServerDataVersion(uint32_t serverDataVersion) { m_ServerDataVersion = serverDataVersion; }
    // A change forces a synchronous local save flagged IsServerDataVersionValid.
    void SetServerDataVersion(uint32_t value);
    const OptString& EngineUserId() const { return m_engineUserId; }
    void SetEngineUserId(const OptString& value);
    bool IsUpgradedAccount() const { return m_IsUpgradedAccount; }
    void SetIsUpgradedAccount(bool value);
    const OptString& HiddenEmail() const { return m_HiddenEmail; }
    void SetHiddenEmail(const OptString& value);
    GDPRConsentState GDPRPrivacyConsentStatus() const { return m_GDPRPrivacyConsentStatus; }
    void SetGDPRPrivacyConsentStatus(GDPRConsentState value);
    GDPRConsentState GDPRConsentStatus() const { return m_GDPRConsentStatus; }
    // Also hands the mapped consent to the platform as ads and analytics intent.
    void SetGDPRConsentStatus(GDPRConsentState value);
    void UpdateTotalProgressionHash(bool allowReduction);

    // --- Nested records ------------------------------------------------------------------------
    std::shared_ptr<UserStats> Stats;
    std::shared_ptr<UserDailyRewardVO> DailyRewardTracking;
    std::shared_ptr<UserFreeGiftRewardVO> FreeGiftRewardTracking;

    // --- Currencies ----------------------------------------------------------------------------
    int64_t VuzezEdir() const { return m_VuzezEdir; }
    // This setter and the ones for Ink and accessory tokens only assign: they check no range,
    // raise no binding and queue no save, so that is left to the caller.
    void SetVuzezEdir(int64_t value) { m_VuzezEdir = value; }
    int64_t Ink() const { return m_Ink; }
    void SetInk(int64_t value) { m_Ink = value; }
    int64_t AccessoryTokens() const { return m_AccessoryTokens; }
    void SetAccessoryTokens(int64_t value) { m_AccessoryTokens = value; }
    bool SpendVuzezEdir(int64_t amount, VuzezEdirSpendType spendType, const std::string& itemBought,
                        bool showInsufficientFundsModal);
    bool SpendInk(int64_t amount, InkSpendType spendType, const std::string& itemBought,
                  bool showInsufficientFundsModal);
    void GiveVuzezEdir(int64_t amount, VuzezEdirEarnType earnType);
    void GiveInk(int64_t amount, InkEarnType earnType);
    // Vuzez Edir worth one Ink, from the content's conversion rate.
    static int64_t VuzezEdirConversion();
    // The amount is counted in Ink here and in the opposite conversion, not in Vuzez Edir;
    // VuzezEdirConversion() gives the rate between the two.
    bool ConvertVuzezEdirToInk(int64_t inkAmountWanted);
    bool ConverInkToVuzezEdir(int64_t inkAmountToConvert);
    void GiveAccessoryTokens(int64_t amount);
    void ResetAccessoryTokens();

    // --- Energy and drops ----------------------------------------------------------------------
    int32_t EnergyAmount();
    void SetEnergyAmount(int32_t value);
    platform::base::DateTime EnergyChargeStart();
    // Only a later time is stored.
    void SetEnergyChargeStart(platform::base::DateTime value);
    void ResetEnergyCooldown();
    void UpdateEnergyTick();
    void OnEnergyPickup();
    void OnWatchedEnergyAd();
    int32_t EnergyDropMatchCooldown() const { return m_EnergyDropMatchCooldown; }
    void SetEnergyDropMatchCooldown(int32_t value);
    int32_t CollectableDropMatchCooldown() const { return m_CollectableDropMatchCooldown; }
    void SetCollectableDropMatchCooldown(int32_t value);
    void OnCollectablePickup();
    const std::string& PendingCollectableDrop() const { return m_PendingCollectableDrop; }
    void SetPendingCollectableDrop(const std::string& value);
    // Const, so asking about an ad that has no stored time does not add an entry for it.
    platform::base::DateTime GetLastWatchedAdTime(const std::string& adID) const;
    void SetLastWatchedAdTime(const std::string& adID, platform::base::DateTime timeStamp);

    // --- Episodes, stages and the rerun --------------------------------------------------------
    bool IsEpisodeUnlocked(EpisodeType episode) const;
    void UnlockEpisode(EpisodeType episode);
    void LockEpisode(EpisodeType episode);
    bool HasCompletedGoalForEpisodeStage(EpisodeType episode, EpisodeStageType stage, EpisodeGoal goal) const;
    void SetGoalCompleteForEpisodeStage(EpisodeType episode, EpisodeStageType stage, EpisodeGoal goal);
    void ResetGoalsForEpisodeStage(EpisodeType episode, EpisodeStageType stage);
    EpisodeStageType GetUnlockedStageForEpisode(EpisodeType episode) const;
    bool IsNightmareUnlocked(EpisodeType episode) const;
    bool HasUserBeatenAnyLevel() const;
    EpisodeStageType GetFinalAct() const;
    // Each prestige adds one stage to a base of six: prestige 0 gives 6 and prestige 2 gives 8.
    int32_t GetEpisodeStageCount() const { return m_Prestige + 6; }
    std::vector<EpisodeStageType> GetEpisodeStages() const;
    EpisodeStageType GetNextStage(EpisodeStageType currentStage) const;
    std::string GetEpisodeStageTitle(EpisodeStageType stage) const;
    EpisodeType NightmareRevealEpisode() const { return m_NightmareRevealEpisode; }
    void SetNightmareRevealEpisode(EpisodeType value);
    int32_t Prestige() const { return m_Prestige; }
    void SetPrestige(int32_t value);
    bool CanPrestige() const;
    void DoPrestige(bool ignoreStageRequirements);

    // --- Characters and experience -------------------------------------------------------------
    CharacterType ActiveCharacter() const { return m_ActiveCharacter; }
    void SetActiveCharacter(CharacterType value);
    bool IsCharacterUnlocked(CharacterType character) const;
    void UnlockCharacter(CharacterType character);
    void LockCharacter(CharacterType character);
    int32_t GetCharacterLevel(CharacterType character) const;
    int32_t GetCharacterXP(CharacterType character) const;
    void SetCharacterXP(CharacterType character, int32_t xp);
    void AddCharacterXP(CharacterType character, int32_t xp);
    void SetCharacterLevel(CharacterType character, int32_t level);
    void SkipCharacterLevel(CharacterType character);

    // --- Character and weapon skins ------------------------------------------------------------
    std::shared_ptr<UserSkinDataVO> GetSkinDataForCharacter(CharacterType character);
    // Not const: reading may create the character's skin entry, and a stored skin that the loaded
    // content no longer knows is cleared, which also raises a binding and queues a save.
    std::string GetActiveCharacterSkin(CharacterType character);
    void SetActiveCharacterSkin(CharacterType character, const std::string& skinID);
    // The empty ID means "no skin chosen" and is stored as an absent value, so
    // GetActiveCharacterSkin returns an empty string afterwards.
    void ResetActiveCharacterSkin(CharacterType character) { SetActiveCharacterSkin(character, ""); }
    bool IsCharacterSkinOwned(const std::string& skinID) const;
    void GiveCharacterSkin(const std::string& skinID);
    void RevokeCharacterSkin(const std::string& skinID);
    void RevokeAllCharacterSkins();
    bool IsEpisodeSkinAvailable(CharacterType character, const std::string& skinID);
    void MakeEpisodeSkinAvailable(CharacterType character, const std::string& skinID);
    void ResetAvailableEpisodeSkins(CharacterType character);
    // Falls back to the content's default for the weapon size when nothing is stored, and
    // therefore throws if that default is needed while no skin definition is loaded.
    std::string GetActiveWeaponSkin(CharacterType character, WeaponSize weaponSize);
    void SetActiveWeaponSkin(CharacterType character, WeaponSize weaponSize, const std::string& skinID);
    void ResetActiveWeaponSkin(CharacterType character, WeaponSize weaponSize);
    bool IsWeaponSkinOwned(const std::string& skinID) const;
    void GiveWeaponSkin(const std::string& skinID);
    void RevokeAllWeaponSkins();
    // Availability and ownership are two separate lists. Making a skin available does not grant
    // it, and clearing the available list leaves the owned skins alone.
    bool IsWeaponSkinAvailable(const std::string& skinID) const;
    void MakeWeaponSkinAvailable(const std::string& skinID);
    void ResetAvailableWeaponSkins();

    // --- Cosmetics -----------------------------------------------------------------------------
    static std::string GetCosmeticOwnershipKey(CharacterType character, const std::string& cosmeticID);
    static std::string GetCosmeticSlotKey(CharacterType character, CosmeticCategory category);
    bool IsCosmeticOwned(CharacterType character, const std::string& cosmeticID) const;
    // Grants to every character, then the content's linked cosmetics (one level deep).
    void GiveCosmetic(const std::string& cosmeticID);
    void RevokeAllCosmetics();
    // No value means that the slot is empty. An empty string is not used for this, because
    // SetEquippedCosmetic removes the entry instead of storing one.
    OptString GetEquippedCosmetic(CharacterType character, CosmeticCategory category) const;
    void SetEquippedCosmetic(CharacterType character, CosmeticCategory category,
                             const std::string& cosmeticID);

    // --- Abilities -----------------------------------------------------------------------------
    bool IsAbilityUnlocked(AbilityType abilityType) const;
    void UnlockAbility(AbilityType abilityType);
    void LockAbility(AbilityType abilityType);
    int32_t GetAbilityLevel(AbilityType abilityType) const;
    void SetAbilityLevel(AbilityType abilityType, int32_t level);
    void IncrementAbilityLevel(AbilityType abilityType) {
        // With no stored level, prestige 0 reads 1 and so asks for 2, while a higher prestige
        // reads 0 and asks for 1, which also makes the ability count as unlocked. At the top level
        // the clamp in SetAbilityLevel keeps the value where it is, though the save and the
        // binding still happen.
        SetAbilityLevel(abilityType, GetAbilityLevel(abilityType) + 1);
    }
    // Not const, because the one-time forcing may have to run before the count can be read.
    int32_t UnlockedAbilitySlotCount();
    void SetUnlockedAbilitySlotCount(int32_t value);
    // A view into the stored vector, not a copy. SetAbilityLoadout replaces that vector, so a span
    // taken earlier must not be used after it.
    std::span<const AbilityType> GetAbilityLoadout() const { return m_AbilityLoadout; }
    void SetAbilityLoadout(std::span<const AbilityType> abilities);

    // --- Offer lists ---------------------------------------------------------------------------
    void AddUnseenIAPOffer(const OptString& id);
    void RemoveUnseenIAPOffer(const OptString& id);
    // Hands out the stored list itself. Edits made through it skip the duplicate check and the
    // save in AddUnseenIAPOffer, and the reference lives no longer than the record.
    std::vector<std::string>& GetUnseenIAPOffers() { return m_UnseenIAPOffers; }
    bool HasUnseenIAPOffers() const { return !m_UnseenIAPOffers.empty(); }
    void AddUnseenMerchOffer(const OptString& id);
    void RemoveUnseenMerchOffer(const OptString& id);
    std::vector<std::string>& GetUnseenMerchOffers() { return m_UnseenMerchOffers; }
    bool HasUnseenMerchOffers() const { return !m_UnseenMerchOffers.empty(); }
    void UnlockMerchOffer(const OptString& id);
    void LockMerchOffer(const OptString& id);
    bool HasUnlockedMerchOffer(const OptString& id) const;
    // A reference to the stored list, unlike GetUnlockedIAPOffers, so a change made through it
    // alters the record without queueing a save.
    std::vector<std::string>& GetUnlockedMerchOffers() { return m_UnlockedMerchOffers; }
    void UnlockIAPOffer(const OptString& id);
    void LockIAPOffer(const OptString& id);
    bool HasUnlockedIAPOffer(const OptString& id) const;
    // Returns a copy, so a caller can unlock or lock offers while looping over the result.
    std::vector<std::string> GetUnlockedIAPOffers() const { return m_UnlockedIAPOffers; }
    bool HasPurchasedOneTimeIAP(const OptString& id) const;
    void MarkOneTimeIAPPurchased(const OptString& id);
    void ResetOneTimeIAPPurchases();
    // A copy as well; marking another purchase does not show up in a list fetched before.
    std::vector<std::string> GetPurchasedOneTimeIAPs() const { return m_PurchasedOneTimeIAPs; }
    void AddUnseenLoginUpsell();
    void RemoveUnseenLoginUpsell();
    bool HasUnseenLoginUpsell() const { return m_HasUnseenLoginUpsell; }
    void EnablePreGameBoost();
    void ConsumePreGameBoost();
    bool HasPreGameBoost() const { return m_HasPreGameBoost; }

    // --- Purchase bookkeeping ------------------------------------------------------------------
    // The first attempt of the product still open (STARTED, PURCHASE_COMPLETED or
    // PURCHASE_VALIDATED); otherwise a new attempt appended to the list (no save). A null product
    // always gets a new attempt.
    std::shared_ptr<UserIAPTransactionVO> GetOrCreateIAPTransaction(
        const platform::services::Product* product);
    // For callers that surely have a product; going through this form cannot reach the null case
    // of the pointer overload.
    std::shared_ptr<UserIAPTransactionVO> GetOrCreateIAPTransaction(
        const platform::services::Product& product) {
        return GetOrCreateIAPTransaction(&product);
    }
    // The transitions below stamp the state (and the start or end time) and queue a save; a null
    // attempt is refused with a warning. A null store item counts as no sale.
    void StartIAPTransaction(const std::shared_ptr<UserIAPTransactionVO>& vo,
                             const std::shared_ptr<IAPStoreItemVO>& storeItemVO,
                             const platform::services::Product& product);
    void FailIAPTransaction(const std::shared_ptr<UserIAPTransactionVO>& vo,
                            UserIAPTransactionState failState, const std::string& failureReason);
    // Also removes the attempt from the list.
    void CancelIAPTransaction(const std::shared_ptr<UserIAPTransactionVO>& vo);
    void CompleteIAPTransactionPurchase(const std::shared_ptr<UserIAPTransactionVO>& vo,
                                        const std::string& reciept, const std::string& transactionID);
    // A validated attempt still counts as open, so GetOrCreateIAPTransaction can hand it out again
    // and an interrupted purchase can go on to the award.
    void CompleteIAPTransactionValidated(const std::shared_ptr<UserIAPTransactionVO>& vo);
    void CompleteIAPTransactionAwarded(const std::shared_ptr<UserIAPTransactionVO>& vo,
                                       int64_t vuzezEdirAward);

    // --- Flags and counters --------------------------------------------------------------------
    bool HasReceivedStartingInk() const { return m_HasReceivedStartingInk; }
    // The setters in this group go through SetAndSave: setting the value already held does
    // nothing, a new value queues a save, and no binding is raised.
    void SetHasReceivedStartingInk(bool value) { SetAndSave(m_HasReceivedStartingInk, value); }
    bool HasSeenOskelFennPrompt() const { return m_HasSeenOskelFennPrompt; }
    void SetHasSeenOskelFennPrompt(bool value) { SetAndSave(m_HasSeenOskelFennPrompt, value); }
    bool HasSeenTutorialPrompt() const { return m_HasSeenTutorialPrompt; }
    void SetHasSeenTutorialPrompt(bool value) { SetAndSave(m_HasSeenTutorialPrompt, value); }
    bool HasRecievedSocialReward() const { return m_HasRecievedSocialReward; }
    void SetHasRecievedSocialReward(bool value) { SetAndSave(m_HasRecievedSocialReward, value); }
    bool HasAcceptedNotificationsRequest() const { return m_HasAcceptedNotificationsRequest; }
    void SetHasAcceptedNotificationsRequest(bool value) {
        SetAndSave(m_HasAcceptedNotificationsRequest, value);
    }
    bool DoesOwnDoubleVuzezEdirUpgrade() const { return m_DoesOwnDoubleVuzezEdirUpgrade; }
    void SetDoesOwnDoubleVuzezEdirUpgrade(bool value) { SetAndSave(m_DoesOwnDoubleVuzezEdirUpgrade, value); }
    int32_t ReturnChampStep() const { return m_ReturnChampStep; }
    void SetReturnChampStep(int32_t value) { SetAndSave(m_ReturnChampStep, value); }
    int32_t MasteryStep() const { return m_MasteryStep; }
    void SetMasteryStep(int32_t value) { SetAndSave(m_MasteryStep, value); }
    int32_t DividendsStep() const { return m_DividendsStep; }
    void SetDividendsStep(int32_t value) { SetAndSave(m_DividendsStep, value); }
    const std::string& LastSeenChangelogVersion() const { return m_LastSeenChangelogVersion; }
    void SetLastSeenChangelogVersion(const std::string& value) {
        SetAndSave(m_LastSeenChangelogVersion, value);
    }

    // --- Stored collections (read by migration, resolution and the screens) --------------------
    const std::vector<std::string>& UnlockedCharacters() const { return m_UnlockedCharacters; }
    // The map is read-only but the entries are not: the pointers lead to mutable XPData, and a
    // change made through them reaches the record with no binding and no save.
    const Map<std::shared_ptr<XPData>>& CharacterXPData() const { return m_CharacterXPData; }
    const Map<std::shared_ptr<UserSkinDataVO>>& SkinDataMap() const { return m_SkinDataMap; }
    const std::vector<std::string>& OwnedCharacterSkins() const { return m_OwnedCharacterSkins; }
    // Only what was granted. The weapons of the content's default set count as owned too but need
    // not be listed, so ask IsWeaponSkinOwned for the real answer.
    const std::vector<std::string>& OwnedWeaponSkins() const { return m_OwnedWeaponSkins; }
    const std::vector<std::string>& AvailableWeaponSkins() const { return m_AvailableWeaponSkins; }
    const std::vector<std::string>& OwnedCosmetics() const { return m_OwnedCosmetics; }
    const Map<std::string>& EquippedCosmetics() const { return m_EquippedCosmetics; }
    // Raw stored levels. An ability missing here still has a level that depends on prestige, so
    // use GetAbilityLevel unless the stored entry itself matters.
    const Map<int32_t>& AbilityLevels() const { return m_AbilityLevels; }
    const std::vector<std::string>& UnlockedEpisodes() const { return m_UnlockedEpisodes; }
    const Map<std::shared_ptr<EpisodeGoalDataVO>>& EpisodeGoalMap() const { return m_EpisodeGoalMap; }
    // Mutable access to the stored attempts; adding or removing one here queues no save by itself.
    std::vector<std::shared_ptr<UserIAPTransactionVO>>& IAPTransactions() { return m_IAPTransactions; }
    const Map<int64_t>& LastWatchedAdTimestamps() const { return m_LastWatchedAdTimestamps; }

    static void describe(platform::codec::json::Schema<UserData>& s);

private:
    // Set by MarkAsStandIn and consulted when a save is asked for, so a lost change is reported
    // instead of vanishing silently.
    bool m_IsStandIn = false;
    // Tells PerformForcedUnlock which of the three forced values the caller was about to use.
    enum class ForcedValue { ENERGY, CHARGE_START, SLOTS };

    // Field and value share one template type, so both must match exactly and nothing is converted
    // silently. The comparison comes first so that a repeated value costs no save.
    template <typename V>
    void SetAndSave(V& field, const V& value) {
        if (field == value) return;
        field = value;
        QueueForSave();
    }
    // Call it after the field is written: an observer that reads the record during the
    // notification must find the new value.
    void Raise(const char* bindingName) const;
    // The one-time forcing of energy, charge start and slots; true when it ran now.
    bool PerformForcedUnlock(ForcedValue touched);
    // Const, so this lookup cannot add an entry; GetOrCreateGoalData is the one to use before
    // writing a goal.
    std::shared_ptr<EpisodeGoalDataVO> FindGoalData(EpisodeType episode) const;
    std::shared_ptr<EpisodeGoalDataVO> GetOrCreateGoalData(EpisodeType episode);
    // Null when the character has no stored experience; the getters then answer with defaults.
    std::shared_ptr<XPData> FindXPData(CharacterType character) const;
    // At prestige 0 abilities are open from the start, so their level cannot go below 1. From
    // prestige 1 on the floor is 0, which means locked.
    int32_t MinAbilityLevel() const { return m_Prestige == 0 ? 1 : 0; }
    // The shared step behind GiveCosmetic, used for the cosmetic itself and for each linked one;
    // it does not follow links.
    void GiveCosmeticToAllCharacters(const std::string& cosmeticID);
    // Static with the record passed in, so one helper serves every offer list and can still queue
    // the save on the right record.
    static void AddOffer(UserData& self, std::vector<std::string>& list, const OptString& id);
    static void RemoveOffer(UserData& self, std::vector<std::string>& list, const OptString& id);

    int64_t m_VuzezEdir = 0;
    int64_t m_Ink = 0;
    int64_t m_AccessoryTokens = 0;
    // Keyed by ad ID and kept as plain integers, while the accessors speak DateTime.
    Map<int64_t> m_LastWatchedAdTimestamps;
    std::string m_LastSeenChangelogVersion;
    // Starts false, so the one-time forcing is still due on a new record.
    bool m_ForcedUnlockComplete = false;
    int32_t m_UnlockedAbilitySlotCount = MAX_ABILITY_SLOTS;
    int32_t m_EnergyAmount = MAX_ENERGY;
    int64_t m_EnergyChargeStart = 0;
    int32_t m_EnergyDropMatchCooldown = 0;
    int32_t m_Prestige = 0;
    int32_t m_CollectableDropMatchCooldown = 0;
    std::string m_PendingCollectableDrop;
    CharacterType m_ActiveCharacter = CharacterType::NUBBO;
    // The default is itself a real episode, so this value alone cannot tell whether an episode was
    // ever chosen.
    EpisodeType m_NightmareRevealEpisode = EpisodeType::PIRATE;
    bool m_DoesOwnDoubleVuzezEdirUpgrade = false;
    int32_t m_ReturnChampStep = 0;
    int32_t m_MasteryStep = 0;
    int32_t m_DividendsStep = 0;
    OptString m_HiddenEmail;
    GDPRConsentState m_GDPRPrivacyConsentStatus = GDPRConsentState::NOT_ANSWERED;
    GDPRConsentState m_GDPRConsentStatus = GDPRConsentState::NOT_ANSWERED;
    OptString m_engineUserId;
    // Character IDs in the order of unlocking. The first character is unlocked without being
    // listed.
    std::vector<std::string> m_UnlockedCharacters;
    // An entry appears with the first experience write; until then the character has the default
    // level and 0 experience.
    Map<std::shared_ptr<XPData>> m_CharacterXPData;
    // Entries are created on first access, even by a getter, so the presence of one does not mean
    // that a skin was chosen.
    Map<std::shared_ptr<UserSkinDataVO>> m_SkinDataMap;
    std::vector<std::string> m_AvailableWeaponSkins;
    std::vector<std::string> m_OwnedCharacterSkins;
    std::vector<std::string> m_OwnedWeaponSkins;
    // One key for each pair of character and cosmetic, as built by GetCosmeticOwnershipKey, so a
    // cosmetic given to everyone takes as many entries as there are characters in the order list.
    std::vector<std::string> m_OwnedCosmetics;
    // Keyed by character and category, which limits each character to one cosmetic per category.
    Map<std::string> m_EquippedCosmetics;
    Map<int32_t> m_AbilityLevels;
    // Holds each ability at most once when written by SetAbilityLoadout, in the order the caller
    // gave.
    std::vector<AbilityType> m_AbilityLoadout;
    std::vector<std::string> m_UnlockedEpisodes;
    Map<std::shared_ptr<EpisodeGoalDataVO>> m_EpisodeGoalMap;
    bool m_IsUpgradedAccount = false;
    uint32_t m_ServerDataVersion = 0;
    bool m_HasReceivedStartingInk = false;
    bool m_HasSeenOskelFennPrompt = false;
    bool m_HasSeenTutorialPrompt = false;
    bool m_HasRecievedSocialReward = false;
    bool m_HasAcceptedNotificationsRequest = false;
    std::vector<std::shared_ptr<UserIAPTransactionVO>> m_IAPTransactions;
    bool m_HasPreGameBoost = false;
    std::vector<std::string> m_UnlockedIAPOffers;
    std::vector<std::string> m_PurchasedOneTimeIAPs;
    std::vector<std::string> m_UnlockedMerchOffers;
    std::vector<std::string> m_UnseenMerchOffers;
    std::vector<std::string> m_UnseenIAPOffers;
    bool m_HasUnseenLoginUpsell = false;
};

}  // namespace kvo::zeph
