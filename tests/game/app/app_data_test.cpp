/*
 * Checks the app data record from three sides: the values built into the application, its JSON
 * text, and what decoding makes of good and bad input. The local and server payloads carry the
 * same text, one as bytes and one as a string, so most comparisons encode a record and compare
 * strings. Decoding yields null for input that is not a record, and leaves fields the input lacks
 * at their empty values instead of filling in the built-in ones.
 */
#include "app/app_data.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/populate_app_data.hpp"
#include "platform/services/browser.hpp"
#include "tests/game/app/zeph_app_test.hpp"
#include "tests/game/definitions/test_content.hpp"

namespace kvo::zeph::test {
namespace {

class AppDataTest : public ZephAppTest {};

TEST_F(AppDataTest, TheBuiltInRecordHoldsTheDefaults) {
    auto appData = app().AppData();
    ASSERT_NE(appData, nullptr);
    // A second call must hand out the same object, not an equal copy, because holders of the
    // pointer share one record.
    EXPECT_EQ(app().AppData(), appData);
    EXPECT_EQ(appData->Version, 0);
    ASSERT_NE(appData->Config, nullptr);
    EXPECT_EQ(appData->Config->LoginUpsellFrequencyByWins, 10);
    EXPECT_EQ(appData->Config->LoginUpsellFrequenceByReturns, 7);
    EXPECT_EQ(appData->Config->CrossPromoIntervalDays, 2);
    EXPECT_TRUE(appData->Config->CrossPromoKillSwitch);
    ASSERT_NE(appData->Launch, nullptr);
    EXPECT_EQ(appData->Launch->RequiredAppVersion, "0.1.0");
    EXPECT_EQ(appData->Launch->RecommendedAppVersion, "0.1.0");
    ASSERT_NE(appData->Launch->AggregateLibrariesVO, nullptr);
    EXPECT_TRUE(appData->Launch->AggregateLibrariesVO->Libraries.empty());
    // Every address the screens open in the browser is a web address.
    for (const std::string& url :
         {appData->Config->AppStoreURL(), appData->Launch->PrivacyPolicyURL, appData->Launch->TOSURL})
        EXPECT_TRUE(platform::services::Browser::isWebAddress(url)) << url;
    // Present but empty differs from absent: a decoded payload without this field has no value
    // here at all.
    ASSERT_TRUE(appData->Copy.has_value());
    EXPECT_TRUE(appData->Copy->empty());
    EXPECT_TRUE(appData->Timers.has_value());
    EXPECT_TRUE(appData->Banners.has_value());
    // The built-in catalogue, credits, streak and ad contexts.
    ASSERT_NE(appData->Credits, nullptr);
    EXPECT_EQ(appData->Credits->CreditsHeaders.size(), 4u);
    ASSERT_NE(appData->DailyRewards, nullptr);
    EXPECT_EQ(appData->DailyRewards->StreakDayReward.size(), 7u);
    EXPECT_FLOAT_EQ(appData->DailyRewards->AdRewardMultiplier, 1.5f);
    ASSERT_NE(appData->Ads, nullptr);
    EXPECT_EQ(appData->Ads->InterstitialAds.size(), 1u);
    EXPECT_EQ(appData->Ads->RewardedAds.size(), 7u);
    ASSERT_NE(appData->GameDefinition, nullptr);
    ASSERT_NE(appData->GameDefinition->InitialSetup, nullptr);
    EXPECT_EQ(appData->GameDefinition->InitialSetup->StartingInk, 10);
    ASSERT_NE(appData->Store, nullptr);
    EXPECT_EQ(appData->Store->IAPStoreItems.size(), 28u);
    EXPECT_EQ(appData->Store->AdStoreItems.size(), 5u);
    EXPECT_NE(appData->Store->GetIAPStoreItemByID("zph_bundle_prestige_boost_discount"), nullptr);
    auto energy = appData->Store->GetAdStoreItemByID("energy_watch_refill");
    ASSERT_NE(energy, nullptr);
    EXPECT_TRUE(energy->RewardsEnergy);

    // An unknown ID is answered with null and a log entry, not an exception, so callers have to
    // check the result.
    EXPECT_EQ(appData->Store->GetAdStoreItemByID("nope"), nullptr);
    EXPECT_TRUE(logs().contains("[StoreData] failed to get AdStoreItem nope"));

    // Once a record is in place, setting another one does not replace it; the pointer obtained
    // earlier stays the current one.
    app().SetAppData(std::make_shared<AppData>());
    EXPECT_EQ(app().AppData(), appData);
}

// The store page addresses are private members with an accessor, yet the JSON has to use the
// public key names in both directions. A renamed member must not change the keys, or existing
// payloads would lose their addresses on reading.
TEST_F(AppDataTest, PrivateStorePageFieldsUseTheirPublicKeys) {
    auto appData = app().AppData();
    const std::string json = appData->GetEncryptedServerPayload();
    EXPECT_NE(json.find(R"("AppStoreURLiOS":"")"), std::string::npos);
    EXPECT_NE(json.find(std::string(R"("AppStoreURLAndroid":")") + PopulateAppData::APP_STORE_URL + "\""),
              std::string::npos);
    EXPECT_EQ(json.find("m_AppStore"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It also pins the field order: Version first, then Launch.
    EXPECT_EQ(json.rfind(R"({"Version":0,"Launch":{)", 0), 0u);

    auto decoded = AppData::DecryptFromServerPayload(
        R"({"Config":{"AppStoreURLiOS":"https://ios.example/app","AppStoreURLAndroid":"https://play.example/app"}})");
    ASSERT_NE(decoded, nullptr);
    ASSERT_NE(decoded->Config, nullptr);
    // The accessor picks the Android address here although both are set; the iOS one is still kept
    // and must survive being encoded again.
    EXPECT_EQ(decoded->Config->AppStoreURL(), "https://play.example/app");
    EXPECT_NE(decoded->GetEncryptedServerPayload().find(R"("AppStoreURLiOS":"https://ios.example/app")"),
              std::string::npos);
    // Fields the payload does not carry stay empty.
    EXPECT_EQ(decoded->Launch, nullptr);
    EXPECT_EQ(decoded->Store, nullptr);
    EXPECT_EQ(decoded->GameDefinition, nullptr);
    EXPECT_FALSE(decoded->Copy.has_value());
    // The built-in record has 2 here. Zero shows that a decoded record is not topped up with the
    // defaults.
    EXPECT_EQ(decoded->Config->CrossPromoIntervalDays, 0);
}

TEST_F(AppDataTest, PayloadsRoundTrip) {
    auto appData = app().AppData();
    const std::vector<uint8_t> bytes = appData->GetEncryptedLocalPayload();
    const std::string text = appData->GetEncryptedServerPayload();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
    // The output carries no UTF-8 byte order mark, whose first byte is 0xef.
    EXPECT_NE(text.front(), '\xef');

    auto fromLocal = AppData::DecryptFromLocalPayload(bytes);
    ASSERT_NE(fromLocal, nullptr);
    // Encoding the decoded record again compares every written field at once, without listing
    // them.
    EXPECT_EQ(fromLocal->GetEncryptedServerPayload(), text);

    // The three bytes of a UTF-8 byte order mark, which the reader must skip: a payload that
    // starts with them decodes to the same record.
    std::vector<uint8_t> withMark = {0xef, 0xbb, 0xbf};
    withMark.insert(withMark.end(), bytes.begin(), bytes.end());
    auto marked = AppData::DecryptFromLocalPayload(withMark);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->GetEncryptedServerPayload(), text);

    auto firstRun = AppData::GenerateFirstRunData();
    ASSERT_NE(firstRun, nullptr);
    EXPECT_EQ(firstRun->GetEncryptedServerPayload(), text);
    ASSERT_NE(firstRun->Store, nullptr);
    // Equal text says nothing about the lookup by ID, which is not part of the JSON, so it is
    // tried separately.
    EXPECT_NE(firstRun->Store->GetAdStoreItemByID("energy_watch_refill"), nullptr);
}

// The list goes from input without content, through valid JSON that is not an object, to objects
// with a fault inside. One value of the wrong type deep in a list, such as a numeric ID, refuses
// the whole payload; no partly filled record is returned.
TEST_F(AppDataTest, PayloadsThatAreNoRecordAreRefused) {
    const char* bad[] = {"",
                         "   ",
                         "not json",
                         "[1,2]",
                         "null",
                         R"({"Version":"seven"})",
                         R"({"Config":{)",
                         R"({"Store":{"AdStoreItems":[{"ID":5}]}})"};
    for (const char* payload : bad) {
        SCOPED_TRACE(payload);
        EXPECT_EQ(AppData::DecryptFromServerPayload(payload), nullptr);
    }
    EXPECT_TRUE(logs().contains("[AppData]"));
}

// Splices a complete content model into the payload. Finding a boss by ID proves that decoding
// also prepared the lookups and not just the plain fields.
TEST_F(AppDataTest, AContentModelInThePayloadIsReadWithItsLookups) {
    auto decoded =
        AppData::DecryptFromServerPayload(R"({"Version":3,"GameDefinition":)" + TestContentJSON() + "}");
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->Version, 3);
    ASSERT_NE(decoded->GameDefinition, nullptr);
    EXPECT_NE(decoded->GameDefinition->GetBossDefinitionByID("boss_taxi_cab"), nullptr);
}

}  // namespace
}  // namespace kvo::zeph::test
