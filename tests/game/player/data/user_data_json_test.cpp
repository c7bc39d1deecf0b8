/*
 * Pins down the JSON form of UserData: the exact text it writes, what it reads back, and what it
 * does with old, damaged or empty input. Full records are compared byte for byte, so a change in
 * key order, escaping or default values shows up here. Local and server payloads go through
 * separate entry points that differ on failure: the local one gives no record, the server one
 * gives a new record. The last tests tie the record to its surroundings, namely the signed-in
 * player's id, the queued save, the log and the file on disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/io/file_system.hpp"
#include "platform/services/cloud_service.hpp"
#include "platform/services/services_system.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/file_path_constants.hpp"
#include "tests/game/player/data/user_data_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

namespace json = platform::codec::json;

// Nested records of a new user; FreshJSON places them at their position in the full text.
const std::string kDaily = R"({"StreakStartDataUTC":0,"LastCollectedDayUTC":0,"StreakLength":0})";
const std::string kGift = R"({"LastCollectedUTC":0})";

// A fresh record's text around its statistics tree (which has its own tests).
std::string FreshJSON(const std::string& stats) {
    // The text is split at Stats so that the statistics can be passed in as already encoded. The
    // explicit std::string makes the first operand a string, since two literals cannot be joined
    // with a plus sign.
    return std::string(
               R"({"Version":2,"LastWatchedAdTimestamps":{},"LastSeenChangelogVersion":"",)"
               R"("ForcedUnlockComplete":false,"UnlockedAbilitySlotCount":3,"EnergyAmount":6,)"
               R"("EnergyChargeStart":0,"EnergyDropMatchCooldown":0,"Prestige":0,)"
               R"("CollectableDropMatchCooldown":0,"PendingCollectableDrop":"","ActiveCharacter":"NUBBO",)"
               R"("NightmareRevealEpisode":"PIRATE","DoesOwnDoubleVuzezEdirUpgrade":false,)"
               R"("ReturnChampStep":0,"MasteryStep":0,"DividendsStep":0,"HiddenEmail":null,)"
               R"("GDPRPrivacyConsentStatus":"NOT_ANSWERED","GDPRConsentStatus":"NOT_ANSWERED","Stats":)") +
           stats + R"(,"DailyRewardTracking":)" + kDaily + R"(,"FreeGiftRewardTracking":)" + kGift +
           R"(,"PlayFabID":null,"UnlockedCharacters":[],"CharacterXPData":{},"SkinDataMap":{},)"
           R"("AvailableWeaponSkins":[],"OwnedCharacterSkins":[],"OwnedWeaponSkins":[],"OwnedCosmetics":[],)"
           R"("EquippedCosmetics":{},"AbilityLevels":{"MAGNET":1,"SHIELD":1,"BOMB":1,"DAZE":1,"FORTUNE":1,"HEAL":1},)"
           R"("AbilityLoadout":["MAGNET","SHIELD","BOMB"],"UnlockedEpisodes":[],"EpisodeGoalMap":{},)"
           R"("IsUpgradedAccount":false,"ServerDataVersion":0,"HasReceivedStartingInk":false,)"
           R"("HasSeenOskelFennPrompt":false,"HasSeenTutorialPrompt":false,"HasRecievedSocialReward":false,)"
           R"("HasAcceptedNotificationsRequest":false,"IAPTransactions":[],"HasPreGameBoost":false,)"
           R"("UnlockedIAPOffers":[],"PurchasedOneTimeIAPs":[],"UnlockedMerchOffers":[],"UnseenMerchOffers":[],)"
           R"("UnseenIAPOffers":[],"HasUnseenLoginUpsell":false,"IsServerDataVersionValid":false,)"
           R"("LastSyncedDeviceID":null,"LastSaveDate":null,"TotalProgressionHash":0,"VuzezEdir":0,"Ink":0,)"
           R"("AccessoryTokens":0,"IsNightmareRevealEpisodeSet":false})";
}

// Every member away from its new value, as the writer writes it.
const std::string kFullJSON =
    R"({"Version":1,"LastWatchedAdTimestamps":{"ad_energy":1700000000,"ad_ink":-5},)"
    R"("LastSeenChangelogVersion":"1.4 caf\u00e9\t\"x\"","ForcedUnlockComplete":true,"UnlockedAbilitySlotCount":2,)"
    R"("EnergyAmount":4,"EnergyChargeStart":638400000000000000,"EnergyDropMatchCooldown":3,"Prestige":2,)"
    R"("CollectableDropMatchCooldown":6,"PendingCollectableDrop":"pickup_unlock_pumpkin","ActiveCharacter":"VESKA",)"
    R"("NightmareRevealEpisode":"LIBRARY","DoesOwnDoubleVuzezEdirUpgrade":true,"ReturnChampStep":1,)"
    R"("MasteryStep":2,"DividendsStep":3,"HiddenEmail":"a***d@example.com",)"
    R"("GDPRPrivacyConsentStatus":"AGREED","GDPRConsentStatus":"DENIED",)"
    R"("Stats":{"CharacterStats":{},"VuzezEdirSpent":{"ABILITIES":5},"VuzezEdirEarned":{"GOALS":7},)"
    R"("InkSpent":{},"InkEarned":{"IAP":9},"AmountSpentOnAbilitiesBuffer":5,"ConsecutiveLosses":1,)"
    R"("BestGlobalNightmareScore":2,"GlobalWins":3},)"
    R"("DailyRewardTracking":{"StreakStartDataUTC":1700000000,"LastCollectedDayUTC":1700086400,"StreakLength":2},)"
    R"("FreeGiftRewardTracking":{"LastCollectedUTC":1700001000},"PlayFabID":"PLAYER0001",)"
    R"("UnlockedCharacters":["character_grumo","character_veska"],)"
    R"("CharacterXPData":{"character_nubbo":{"Level":7,"Progress":0}},)"
    R"("SkinDataMap":{"character_nubbo":{"CharacterSkinID":"nubbo_episode_2",)"
    R"("AvailableEpisodeSkins":["nubbo_episode_2"],"WeaponSkins":{"weapon_size_small":"weapon_pumpkin"}}},)"
    R"("AvailableWeaponSkins":["weapon_pumpkin"],"OwnedCharacterSkins":["nubbo_episode_2"],)"
    R"("OwnedWeaponSkins":["weapon_pumpkin"],"OwnedCosmetics":["character_nubbo:witch_hat_1"],)"
    R"("EquippedCosmetics":{"character_nubbo:HAT":"witch_hat_1"},"AbilityLevels":{"MAGNET":3,"HEAL":0},)"
    R"("AbilityLoadout":["HEAL","MAGNET"],"UnlockedEpisodes":["episode_2"],)"
    R"("EpisodeGoalMap":{"episode_1":{"GoalData":[7,1,0,0,0,0,1]}},"IsUpgradedAccount":true,)"
    R"("ServerDataVersion":4294967295,"HasReceivedStartingInk":true,"HasSeenOskelFennPrompt":true,)"
    R"("HasSeenTutorialPrompt":true,"HasRecievedSocialReward":true,"HasAcceptedNotificationsRequest":true,)"
    R"("IAPTransactions":[{"TransactionID":"T-1","DefinitionID":"iap_pack","LocalizedPriceString":"$0.99",)"
    R"("ISOCurrencyCode":"USD","WasVuzezEdirSale":true,"WasPriceSale":false,"WasSpecialOffer":true,)"
    R"("VuzezEdirAwarded":500,"State":"PURCHASE_AWARDED","FailureReason":null,"Receipt":"receipt",)"
    R"("StartDateUTC":1700000000,"EndDateUTC":1700000100}],"HasPreGameBoost":true,)"
    R"("UnlockedIAPOffers":["offer_a"],"PurchasedOneTimeIAPs":["iap_once"],"UnlockedMerchOffers":["merch_a"],)"
    R"("UnseenMerchOffers":["merch_b"],"UnseenIAPOffers":["offer_b"],"HasUnseenLoginUpsell":true,)"
    R"("IsServerDataVersionValid":true,"LastSyncedDeviceID":"device-1",)"
    R"("LastSaveDate":"2025-03-01T09:30:00.0000000Z","TotalProgressionHash":20042,)"
    R"("VuzezEdir":9223372036854775807,"Ink":-3,"AccessoryTokens":11,"IsNightmareRevealEpisodeSet":true})";

using UserDataJsonTest = UserDataTest;

// Adding, renaming or reordering a member, or changing a default, means updating FreshJSON as
// well.
TEST_F(UserDataJsonTest, FreshRecordIsWrittenByteForByte) {
    UserData fresh;
    // Encoding the statistics separately keeps this test from depending on their layout.
    const std::string stats = json::encode(*fresh.Stats);
    EXPECT_EQ(fresh.ToJSON(), FreshJSON(stats));
    // Both payloads are expected to carry the same text as ToJSON, the local one as bytes and the
    // server one as a string.
    const auto bytes = fresh.GetEncryptedLocalPayload();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), FreshJSON(stats));
    EXPECT_EQ(fresh.GetEncryptedServerPayload(), FreshJSON(stats));
}

// Reading and writing must lose nothing, so the text that comes out has to equal kFullJSON
// exactly.
TEST_F(UserDataJsonTest, FullRecordRoundTripsByteForByte) {
    // substr(1) drops the opening brace of kFullJSON, so the extra key can be put in front and the
    // result is still one object.
    const std::string withForce =
        "{\"ShouldForceUseServerDataViaCustomerService\":true," + kFullJSON.substr(1);
    auto decoded = UserData::FromJSON(withForce, false);
    ASSERT_TRUE(decoded);
    // The added key is read but not written, so the output is kFullJSON without it. The ability
    // levels also come back with just MAGNET and HEAL, which shows that a map present in the text
    // is not topped up with the missing abilities.
    EXPECT_EQ(decoded->ToJSON(), kFullJSON);

    // The values reached their members.
    EXPECT_TRUE(decoded->ShouldForceUseServerDataViaCustomerService);
    EXPECT_EQ(decoded->Version, 1);
    // The largest signed 64-bit value must survive exactly; passing through a double would round
    // it.
    EXPECT_EQ(decoded->VuzezEdir(), INT64_MAX);
    // A negative balance is kept as read and not raised to zero.
    EXPECT_EQ(decoded->Ink(), -3);
    EXPECT_EQ(decoded->Prestige(), 2);
    // 4294967295 is the largest unsigned 32-bit value, so a signed 32-bit step on the way would
    // break it.
    EXPECT_EQ(decoded->ServerDataVersion(), 4294967295u);
    EXPECT_EQ(decoded->ActiveCharacter(), CharacterType::VESKA);
    // The member is stored under the key PlayFabID, though the accessor has another name.
    EXPECT_EQ(decoded->EngineUserId(), std::optional<std::string>("PLAYER0001"));
    EXPECT_EQ(decoded->GDPRConsentStatus(), GDPRConsentState::DENIED);
    EXPECT_EQ(decoded->LastSeenChangelogVersion(), "1.4 caf\xc3\xa9\t\"x\"");
    EXPECT_EQ(decoded->GetCharacterLevel(CharacterType::NUBBO), 7);
    EXPECT_EQ(decoded->GetAbilityLevel(AbilityType::MAGNET), 3);
    EXPECT_EQ(decoded->Stats->GetVuzezEdirEarned(VuzezEdirEarnType::GOALS), 7);
    EXPECT_EQ(decoded->GetLastWatchedAdTime("ad_energy"),
              platform::base::DateTime::fromUnixSeconds(1700000000));
}

// A key that is absent leaves the member at its value in a new record, and an unknown key is
// skipped together with everything nested in it.
TEST_F(UserDataJsonTest, OlderRecordKeepsNewValuesAndIgnoresUnknownKeys) {
    auto decoded = UserData::FromJSON(R"({"Version":1,"SomethingRemoved":{"a":[1,2]},"Ink":12,"Stats":null,)"
                                      R"("DailyRewardTracking":null,"FreeGiftRewardTracking":null})",
                                      false);
    ASSERT_TRUE(decoded);
    // The version stays as read; decoding does not raise it to the 2 that a new record has.
    EXPECT_EQ(decoded->Version, 1);
    EXPECT_EQ(decoded->Ink(), 12);
    EXPECT_EQ(decoded->EnergyAmount(), 6);
    EXPECT_EQ(decoded->UnlockedAbilitySlotCount(), 3);
    // With no AbilityLevels key in the text, every ability keeps its starting level of 1.
    for (const auto& entry : json::enumEntries<AbilityType>())
        EXPECT_EQ(decoded->GetAbilityLevel(entry.value), 1);
    EXPECT_EQ(
        std::vector<AbilityType>(decoded->GetAbilityLoadout().begin(), decoded->GetAbilityLoadout().end()),
        (std::vector<AbilityType>{AbilityType::MAGNET, AbilityType::SHIELD, AbilityType::BOMB}));
    // Null nested records are replaced by new ones.
    ASSERT_TRUE(decoded->Stats && decoded->DailyRewardTracking && decoded->FreeGiftRewardTracking);
    EXPECT_EQ(json::encode(*decoded->Stats), json::encode(UserStats()));
    // A key may also name the member itself.
    auto byName = UserData::FromJSON(R"({"m_Prestige":4})", false);
    // The same member is written as Prestige, so both spellings have to be accepted on reading.
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->Prestige(), 4);
}

// The second argument of FromJSON selects a reduced read that fills fourteen members and ignores
// the rest. The test first checks those fourteen, then resets them and compares what is left with
// a new record.
TEST_F(UserDataJsonTest, ShallowDecodeReadsOnlyTheFourteenMembers) {
    const std::string withForce =
        "{\"ShouldForceUseServerDataViaCustomerService\":true," + kFullJSON.substr(1);
    auto shallow = UserData::FromJSON(withForce, true);
    ASSERT_TRUE(shallow);
    // The shallow mode must be off again once the call returns, since the query is static and not
    // tied to this record.
    EXPECT_FALSE(UserData::UseShallowCopy());
    EXPECT_EQ(shallow->Version, 1);
    EXPECT_EQ(shallow->ServerDataVersion(), 4294967295u);
    EXPECT_EQ(shallow->EngineUserId(), std::optional<std::string>("PLAYER0001"));
    EXPECT_EQ(shallow->VuzezEdir(), INT64_MAX);
    EXPECT_EQ(shallow->Ink(), -3);
    EXPECT_EQ(shallow->Prestige(), 2);
    EXPECT_EQ(shallow->LastSyncedDeviceID, std::optional<std::string>("device-1"));
    EXPECT_EQ(shallow->LastSaveDate, std::optional<std::string>("2025-03-01T09:30:00.0000000Z"));
    EXPECT_EQ(shallow->TotalProgressionHash, 20042);
    EXPECT_TRUE(shallow->IsServerDataVersionValid);
    EXPECT_EQ(shallow->HiddenEmail(), std::optional<std::string>("a***d@example.com"));
    EXPECT_EQ(shallow->GDPRPrivacyConsentStatus(), GDPRConsentState::AGREED);
    EXPECT_EQ(shallow->GDPRConsentStatus(), GDPRConsentState::DENIED);
    EXPECT_TRUE(shallow->ShouldForceUseServerDataViaCustomerService);

    // Everything else is new.
    UserData fresh;
    // Thirteen of the fourteen members are reset here. The force flag needs no reset because
    // ToJSON does not write it.
    shallow->Version = fresh.Version;
    // InitServerDataVersion only stores the number, whereas SetServerDataVersion would also force
    // a save to disk.
    shallow->InitServerDataVersion(0);
    shallow->SetEngineUserId(std::nullopt);
    shallow->SetVuzezEdir(0);
    shallow->SetInk(0);
    shallow->SetPrestige(0);
    shallow->LastSyncedDeviceID.reset();
    shallow->LastSaveDate.reset();
    shallow->TotalProgressionHash = 0;
    shallow->IsServerDataVersionValid = false;
    shallow->SetHiddenEmail(std::nullopt);
    shallow->SetGDPRPrivacyConsentStatus(GDPRConsentState::NOT_ANSWERED);
    shallow->SetGDPRConsentStatus(GDPRConsentState::NOT_ANSWERED);
    // kFullJSON holds values that differ from new ones, so a further member read by the shallow
    // decode would show up as a difference in this text.
    EXPECT_EQ(shallow->ToJSON(), fresh.ToJSON());
}

// Separates input that is no usable object, which gives a null record, from an object with a bad
// member, which still gives a record.
TEST_F(UserDataJsonTest, LocalPayloadThatDoesNotDecodeGivesNoRecord) {
    // Covers empty input, two truncated objects, an array and a literal null.
    for (const std::string text : {"", "{", "[]", "{\"Ink\":5", "null"}) {
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        EXPECT_EQ(UserData::DecryptFromLocalPayload(bytes, false), nullptr) << text;
    }
    // A member of the wrong type costs only that member.
    for (const std::string text :
         {"{\"Ink\":\"many\",\"VuzezEdir\":3}", "{\"ActiveCharacter\":\"NOBODY\",\"VuzezEdir\":3}"}) {
        auto record =
            UserData::DecryptFromLocalPayload(std::vector<uint8_t>(text.begin(), text.end()), false);
        ASSERT_TRUE(record) << text;
        // The good member stands after the bad one, so reading its 3 shows that decoding goes on
        // past the error.
        EXPECT_EQ(record->VuzezEdir(), 3) << text;
        // The unreadable member falls back to the value of a new record.
        EXPECT_EQ(record->Ink(), UserData().Ink()) << text;
    }
    // A well-formed payload through the same call, so the null results above cannot come from a
    // decoder that refuses everything.
    const std::string good = R"({"Ink":5})";
    auto record = UserData::DecryptFromLocalPayload(std::vector<uint8_t>(good.begin(), good.end()), false);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Ink(), 5);
}

// No payload and an empty one are treated alike: the caller gets a usable new record, not null.
TEST_F(UserDataJsonTest, ServerPayloadEmptyGivesNewRecordWithoutPlayerId) {
    for (const std::optional<std::string>& payload :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        auto record = UserData::DecryptFromServerPayload(payload, false);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->EngineUserId(), std::nullopt);
        EXPECT_EQ(record->ToJSON(), UserData().ToJSON());
    }
}

// Log lines may name the member or give the payload's size, but must not repeat its contents. The
// marker SECRET in the values makes a leak easy to find.
TEST_F(UserDataJsonTest, ServerPayloadFailureLogsOnlyItsSize) {
    // Valid JSON whose ActiveCharacter is no known character, so only that member is dropped and
    // the log gives its name without its value.
    const std::string wrongTyped = R"({"Receipt":"SECRET-RECEIPT","ActiveCharacter":"SECRET-ACCOUNT-ID"})";
    logs().clear();
    ASSERT_TRUE(UserData::DecryptFromServerPayload(wrongTyped, false));
    EXPECT_TRUE(logs().contains("[USER DATA] - Member of the wrong type read as absent: ActiveCharacter"));
    for (const auto& line : logs().all()) EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;

    // The closing brace is left out, so the whole text fails to parse.
    const std::string secret = R"({"Receipt":"SECRET-RECEIPT","ActiveCharacter":"SECRET-ACCOUNT-ID")";
    logs().clear();
    auto record = UserData::DecryptFromServerPayload(secret, false);
    // Unlike the local payload, a server payload that cannot be read still gives a record, equal
    // to a new one.
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ToJSON(), UserData().ToJSON());
    const auto errors = logs().lines(platform::log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("Failed to deserialize UserData from payload: ")) << errors[0];
    // The size is what remains for diagnosis; for this text the message has to contain 65.
    EXPECT_NE(errors[0].find(std::to_string(secret.size())), std::string::npos) << errors[0];
    for (const auto& line : logs().all()) EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
    // Takes the expected error out of the captured log before the test ends.
    logs().clear();
}

// After a sign-in the record carries the id of the signed-in player, whatever id the payload held.
TEST_F(UserDataJsonTest, ServerPayloadEndsWithTheSignedInPlayerId) {
    auto& cloud = platform::services::cloud();
    auto init = cloud.initialize("production");
    // Both requests finish asynchronously, so the test steps until each is done, and
    // initialisation has to be complete before the sign-in starts.
    ASSERT_TRUE(stepUntil([&] { return init.isDone(); }, 60, "cloud initialised"));
    auto signIn = cloud.signInAnonymous();
    ASSERT_TRUE(stepUntil([&] { return signIn.isDone(); }, 60, "signed in"));
    const std::string playerId = cloud.playerId();
    ASSERT_FALSE(playerId.empty());

    Clear();
    auto record =
        UserData::DecryptFromServerPayload(std::string(R"({"PlayFabID":"SOMEONE_ELSE","Ink":3})"), false);
    EXPECT_EQ(record->EngineUserId(), std::optional<std::string>(playerId));
    EXPECT_EQ(record->Ink(), 3);
    // Replacing the id changed the record, so a save is queued to keep the correction.
    EXPECT_TRUE(SaveQueued());

    // Already the signed-in id: nothing to save.
    Clear();
    // The literal pieces around playerId build an object whose PlayFabID is already right.
    record = UserData::DecryptFromServerPayload(R"({"PlayFabID":")" + playerId + R"("})", false);
    EXPECT_EQ(record->EngineUserId(), std::optional<std::string>(playerId));
    EXPECT_FALSE(SaveQueued());
}

TEST_F(UserDataJsonTest, WriterEscapesTextOutsidePrintableAscii) {
    UserData data;
    data.SetLastSeenChangelogVersion("caf\xc3\xa9\t\n\\\"\x01");
    const std::string text = data.ToJSON();
    EXPECT_NE(text.find(R"("LastSeenChangelogVersion":"caf\u00e9\t\n\\\"\u0001")"), std::string::npos)
        << text;
}

// Changing the server version writes the local file at once, and only when the number really
// changes.
TEST_F(UserDataJsonTest, ServerVersionChangeWritesOneValidFlaggedFile) {
    app().SetUserData(record);
    const std::string path = FilePathConstants::FILE_PATH_LOCAL_USER_DATA();
    (void)platform::io::files().deleteFile(path);
    // A new record is already at version 0, so this call changes nothing and must not create the
    // file.
    record->SetServerDataVersion(0);
    EXPECT_FALSE(platform::io::files().exists(path));

    record->SetServerDataVersion(5);
    EXPECT_EQ(record->ServerDataVersion(), 5u);
    // The flag is true in the file but false in memory afterwards, so it is raised just for the
    // forced write. A record loaded from that file can tell that its version was stored on
    // purpose.
    EXPECT_FALSE(record->IsServerDataVersionValid);
    auto bytes = platform::io::files().readAllBytes(path);
    ASSERT_TRUE(bytes);
    const std::string text(bytes.value().begin(), bytes.value().end());
    EXPECT_NE(text.find("\"IsServerDataVersionValid\":true"), std::string::npos);
    EXPECT_NE(text.find("\"ServerDataVersion\":5"), std::string::npos);
    EXPECT_TRUE(logs().contains("Server Data Version is now 5 and force saving"));

    // Stored silently.
    record->InitServerDataVersion(9);
    EXPECT_EQ(record->ServerDataVersion(), 9u);
}

}  // namespace
}  // namespace kvo::zeph::test
