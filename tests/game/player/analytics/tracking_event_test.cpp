/*
 * Pins down the analytics payloads: each tracking call must add one record with an exact name and
 * exact parameters, and only certain events may ask for an upload at once. The main test runs a
 * table of calls through a live tracker whose upload gate counts the attempts and refuses them, so
 * the records stay in the queue for inspection. The remaining tests check the building blocks
 * directly: typed event parameters, reward payloads and the small input helpers.
 */
#include "player/analytics/tracking_manager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "player/analytics/game_event.hpp"
#include "player/analytics/reward_data.hpp"
#include "tests/game/player/analytics/tracking_manager_fixture.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::TimeSpan;
using platform::services::ConsentIntent;

// One tracking call with the record it must produce. The parameters are given as compact JSON text
// and compared as text, so key order matters as well as values.
struct EventCase {
    const char* label;
    std::function<void(TrackingManager&)> track;
    const char* name;
    const char* params;
    // True when the call itself must try to upload instead of leaving the record for a later
    // trigger.
    bool uploadsNow;
};

std::shared_ptr<RewardData> RunReward() {
    auto reward = std::make_shared<RewardData>();
    reward->AddVirtualCurrency("VUZEZ_EDIR", "GRIND", 120);
    return reward;
}

// Builds a store product with a fixed price and title. The id decides whether the catalogue lookup
// finds an item, and the store id derived from it is what the event reports as productID. An empty
// currency is reported as "NULL".
platform::services::Product InkPile(const std::string& id, const std::string& currency,
                                    const std::string& transactionId) {
    platform::services::Product product;
    product.transactionId = transactionId;
    product.definition.id = id;
    product.definition.storeId = "com.zeph." + id;
    product.metadata.localizedPriceString = "$0.99";
    product.metadata.localizedTitle = "Pile of Ink";
    product.metadata.isoCurrencyCode = currency;
    // The digits 99 with two decimal places make 0.99, the amount expected in the payload.
    product.metadata.localizedPrice = platform::base::Decimal(99, 2);
    return product;
}

// To add an event, add a row: the loop below needs no change. The bundle built first fills many
// kinds of reward at once, so a single purchase covers the whole received-products payload.
TEST_F(TrackingManagerTest, EveryEventHasItsNameParametersAndUpload) {
    auto bundle = std::make_shared<IAPStoreItemVO>();
    bundle->ID = "zph_bundle_test";
    bundle->IAPProductType = IAPProductType::BUNDLE;
    bundle->SetVuzezEdirReward(7500);
    // While the sale flag is set the sale amount replaces the normal one, so the expected payload
    // reports 250 ink and not 125.
    bundle->IsInkSale = true;
    bundle->SetInkReward(125);
    bundle->SetSaleInkAmount(250);
    // The expected items follow a fixed order: character, skin, cosmetic, ability slots, abilities
    // and then tokens.
    bundle->CharacterUnlocks = {CharacterType::GRUMO};
    bundle->CharacterSkinUnlocks = {"skin_gold"};
    bundle->CosmeticUnlocks = {"hat_press"};
    bundle->UnlocksAllAbilitySlots = true;
    bundle->UnlocksAllAbilities = true;
    bundle->SetAccessoryTokenReward(1);
    // Added to the built-in catalogue.
    app().AppData()->Store->IAPStoreItems.push_back(bundle);
    app().AppData()->Store->HandleAfterJSONDecode();

    // Adjacent raw strings join into one JSON text. The device row uses the delimiter j for one
    // piece, because the operating system text contains a closing parenthesis followed by a quote,
    // which would end a plain raw string early.
    const EventCase cases[] = {
        {"game start", [](TrackingManager& t) { t.TrackGameStart(); }, "gameStarted",
         R"({"serverVersion":"1.5.0","pushNotificationToken":"NULL"})", false},
        {"game end", [](TrackingManager& t) { t.TrackGameEnd(); }, "gameEnded", "{}", true},
        {"new player", [](TrackingManager& t) { t.TrackNewPlayer(); }, "newPlayer", "{}", false},
        {"device", [](TrackingManager& t) { t.TrackClientDevice(); }, "clientDevice",
         R"({"deviceType":"HANDHELD","operatingSystem":"ANDROID",)"
         R"j("operatingSystemVersion":"Android OS 14 / API-34 (headless)","timezoneOffset":0,"userLanguage":"en",)j"
         R"("audioChannels":"Stereo","cpuAmount":8,"cpuClockSpeed":0,"cpuModel":"x86-64","graphicsLibrary":"Null",)"
         R"("graphicsLibraryVersion":"NULL","graphicsMemory":2048,"graphicsModel":"Headless Renderer",)"
         R"("monitorsAmount":1,"ram":8192,"screenDPI":420,"screenHeight":1920,"screenWidth":1080,"shaderModel":0})",
         false},
        {"run start", [](TrackingManager& t) { t.TrackRunStart("CP_EPISODE_1_TITLE"); }, "runStart",
         R"({"episodestr":"CP_EPISODE_1_TITLE"})", false},
        {"run end",
         [](TrackingManager& t) { t.TrackRunEnd("CP_EPISODE_1_TITLE", 1, 250, 3000, RunReward(), 845, 2); },
         "runEnd",
         R"({"episodestr":"CP_EPISODE_1_TITLE","bossKills":1,"weaponDamage":250,"damageDealt":3000,)"
         R"("rewardName":"RUN_END","reward":{"virtualCurrencies":[{"virtualCurrency":{"virtualCurrencyName":)"
         R"("VUZEZ_EDIR","virtualCurrencyType":"GRIND","virtualCurrencyAmount":120}}]},"distance":845,"playerDamage":2})",
         false},
        {"level up", [](TrackingManager& t) { t.TrackLevelUp("Level_4", nullptr, "character_nubbo"); },
         "levelUp",
         R"({"levelUpName":"Level_4","rewardName":"LEVEL_UP","reward":null,"toon":"character_nubbo"})",
         false},
        {"options", [](TrackingManager& t) { t.TrackOptions("OFF", "MUSIC"); }, "options",
         R"({"action":"OFF","option":"MUSIC"})", false},
        {"daily reward",
         [](TrackingManager& t) {
             t.TrackRewardDaily(3, CurrencyName::VUZEZ_EDIR, CurrencyType::GRIND, 500);
         },
         "dailyReward",
         R"({"rewardDay":3,"rewardName":"DAILY","reward":{"virtualCurrencies":[{"virtualCurrency":)"
         R"({"virtualCurrencyName":"VUZEZ_EDIR","virtualCurrencyType":"GRIND","virtualCurrencyAmount":500}}]}})",
         false},
        {"new player reward",
         [](TrackingManager& t) {
             // Unlike the daily reward, this event carries no rewardName, only the reward itself.
             t.TrackRewardRewardNewPlayer(CurrencyName::INK, CurrencyType::PREMIUM, 25);
         },
         "newPlayerReward",
         R"({"reward":{"virtualCurrencies":[{"virtualCurrency":{"virtualCurrencyName":"INK",)"
         R"("virtualCurrencyType":"PREMIUM","virtualCurrencyAmount":25}}]}})",
         false},
        {"economy spend",
         [](TrackingManager& t) {
             // With the flag true the currency is spent: 50 INK goes under productsSpent and one
             // COSMETICS item under productsReceived. The transaction is named after the currency.
             t.TrackTransactionEconomy("COSMETICS", CurrencyName::INK, CurrencyType::PREMIUM, 50, true, "x");
         },
         "transactionEconomy",
         R"({"paymentCountry":"US","productsReceived":{"items":[{"item":{"itemName":"COSMETICS",)"
         R"("itemType":"COSMETICS","itemAmount":1}}]},"productsSpent":{"virtualCurrencies":[{"virtualCurrency":)"
         R"({"virtualCurrencyName":"INK","virtualCurrencyType":"PREMIUM","virtualCurrencyAmount":50}}]},)"
         R"("transactionName":"INK","transactionType":"PURCHASE","productID":"x"})",
         false},
        {"economy earn without item id",
         [](TrackingManager& t) {
             // With the flag false the two sides swap, so the 75 coins are received and the ADS
             // item is spent. An item id of blanks counts as missing and leaves productID out
             // altogether.
             t.TrackTransactionEconomy("ADS", CurrencyName::VUZEZ_EDIR, CurrencyType::GRIND, 75, false, " ");
         },
         "transactionEconomy",
         R"({"paymentCountry":"US","productsReceived":{"virtualCurrencies":[{"virtualCurrency":)"
         R"({"virtualCurrencyName":"VUZEZ_EDIR","virtualCurrencyType":"GRIND","virtualCurrencyAmount":75}}]},)"
         R"("productsSpent":{"items":[{"item":{"itemName":"ADS","itemType":"ADS","itemAmount":1}}]},)"
         R"("transactionName":"VUZEZ_EDIR","transactionType":"PURCHASE"})",
         false},
        {"purchase not in the catalogue",
         [](TrackingManager& t) {
             // An id the catalogue does not know gives an empty productsReceived, but the purchase
             // is still reported with its price and transaction id.
             t.TrackTransactionIAP(InkPile("zph_not_in_catalogue", "USD", "ORDER-000001"));
         },
         "transactionIAP",
         R"({"paymentCountry":"US","productsReceived":{},"productsSpent":{"realCurrency":{"realCurrencyType":"USD",)"
         R"("realCurrencyAmount":0.99}},"transactionName":"Pile of Ink","transactionType":"PURCHASE",)"
         R"("productID":"com.zeph.zph_not_in_catalogue","transactionID":"ORDER-000001","transactionServer":"GOOGLE"})",
         true},
        {"bundle purchase without currency code",
         [](TrackingManager& t) { t.TrackTransactionIAP(InkPile("zph_bundle_test", "", "ORDER-000002")); },
         "transactionIAP",
         R"({"paymentCountry":"US","productsReceived":{"virtualCurrencies":[{"virtualCurrency":)"
         R"({"virtualCurrencyName":"VUZEZ_EDIR","virtualCurrencyType":"GRIND","virtualCurrencyAmount":7500}},)"
         R"({"virtualCurrency":{"virtualCurrencyName":"INK","virtualCurrencyType":"PREMIUM",)"
         R"("virtualCurrencyAmount":250}}],"items":[{"item":{"itemName":"character_grumo","itemType":"CHARACTER",)"
         R"("itemAmount":1}},{"item":{"itemName":"skin_gold","itemType":"CHARACTER_SKIN",)"
         R"("itemAmount":1}},{"item":{"itemName":"hat_press","itemType":"COSMETIC","itemAmount":1}},)"
         R"({"item":{"itemName":"ALL_ABILITY_SLOTS","itemType":"PERK","itemAmount":1}},{"item":)"
         R"({"itemName":"ALL_ABILITIES","itemType":"PERK","itemAmount":1}},{"item":{"itemName":"ACCESSORY_TOKEN",)"
         R"("itemType":"CURRENCY","itemAmount":1}}]},"productsSpent":{"realCurrency":{"realCurrencyType":"NULL",)"
         R"("realCurrencyAmount":0.99}},"transactionName":"Pile of Ink","transactionType":"PURCHASE",)"
         R"("productID":"com.zeph.zph_bundle_test","transactionID":"ORDER-000002","transactionServer":"GOOGLE"})",
         true},
        {"notification opened", [](TrackingManager& t) { t.TrackNotificationOpened(true); },
         "notificationOpened",
         R"({"notificationLaunch":true,"notificationName":"NOTIFICATION_DAILY_REWARD"})", true},
        {"ad request",
         [](TrackingManager& t) { t.TrackAdRequest("IronSource", "7.2", "FILLED", "REWARDED", "", 1500); },
         "adRequest",
         R"({"adProvider":"IronSource","adSdkVersion":"7.2","adStatus":"FILLED","adType":"REWARDED",)"
         R"("adProviderError":"","adRequestTimeMs":1500})",
         false},
        {"ad show",
         [](TrackingManager& t) { t.TrackAdShow("IronSource", "7.2", "SHOWN", "REWARDED", "store"); },
         "adShow",
         R"({"adProvider":"IronSource","adSdkVersion":"7.2","adStatus":"SHOWN","adType":"REWARDED"})", false},
        {"ad closed",
         [](TrackingManager& t) {
             // The two flags become adClicked and adLeftApplication in that order. The last
             // argument does not appear in the parameters, as in the ad show row above.
             t.TrackAdClosed("IronSource", "7.2", "CLOSED", "REWARDED", true, false, "store");
         },
         "adClosed",
         R"({"adProvider":"IronSource","adSdkVersion":"7.2","adStatus":"CLOSED","adType":"REWARDED",)"
         R"("adClicked":true,"adLeftApplication":false})",
         false},
    };

    StartTracking(GDPRConsentState::AGREED);
    // Count upload attempts and keep everything queued.
    int uploadAttempts = 0;
    // Being asked is what counts as an attempt. Refusing keeps the queue from shrinking, so each
    // row can expect exactly one more record than before.
    Client().SetUploadGate([&] {
        ++uploadAttempts;
        return false;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The queue and the attempt counter carry over from row to row, so both are compared with
        // their values just before the call.
        const size_t before = Client().Queue().size();
        const int attemptsBefore = uploadAttempts;
        c.track(Tracker());
        // Stops the test when no record was added, since the last record would then belong to an
        // earlier row and the following comparisons would mislead.
        ASSERT_EQ(Client().Queue().size(), before + 1);
        const auto record = LastRecord();
        EXPECT_EQ(record.at("name"), c.name);
        EXPECT_EQ(platform::codec::json::writeCompact(record.at("params")), c.params);
        EXPECT_EQ(uploadAttempts > attemptsBefore, c.uploadsNow);
    }

    // The end of the game also writes the queue file at once.
    EXPECT_TRUE(QueueFileExists());
    // This interaction call must leave the queue unchanged, so it produces no record at all.
    const size_t queued = Client().Queue().size();
    Tracker().TrackUIInteraction("button", "menu", "tap");
    EXPECT_EQ(Client().Queue().size(), queued);
    // Some rows did ask for an upload, yet the closed gate let no request reach the server.
    EXPECT_EQ(server.requestCount(), 0u);
}

// Checks that each overload of AddParam keeps its value exact in JSON. The large integer is 2 to
// the power 53 plus 1, which a double cannot hold, so passing through floating point would change
// its last digit.
TEST(GameEventTest, ValuesAreStoredByType) {
    GameEvent gameEvent("test");
    gameEvent.AddParam("text", std::string("a"))
        .AddParam("none", static_cast<const char*>(nullptr))
        .AddParam("flag", true)
        .AddParam("small", int32_t(-3))
        .AddParam("big", int64_t(9007199254740993))
        .AddParam("float", 0.1f)
        .AddParam("nan", std::numeric_limits<float>::quiet_NaN())
        .AddParam("inf", std::numeric_limits<double>::infinity())
        .AddParam("double", 2.5)
        .AddParam("when",
                  platform::base::DateTime(2026, 3, 1, 9, 30, 0, 0, platform::base::DateTimeKind::Utc))
        .AddParam("reward", std::shared_ptr<RewardData>())
        .AddParam("empty", RewardData())
        .AddParam("text", std::string("replaced"));
    // The float is written as 0.1 and not with the extra digits it gains when widened to double.
    // NaN and infinity have no JSON form and become null. Adding "text" again replaces the value
    // but keeps its first position. A null reward gives null, while an empty one gives an empty
    // object.
    EXPECT_EQ(
        platform::codec::json::writeCompact(gameEvent.Params),
        R"({"text":"replaced","none":null,"flag":true,"small":-3,"big":9007199254740993,"float":0.1,)"
        R"("nan":null,"inf":null,"double":2.5,"when":"2026-03-01T09:30:00.0000000Z","reward":null,"empty":{}})");
}

TEST(RewardDataTest, PayloadOrderAndArgumentErrors) {
    RewardData reward;
    // The parts are added in the reverse of the expected output, which shows that the payload
    // order is fixed and does not depend on the order of the calls.
    reward.AddItem("ALL_ABILITIES", "PERK", 1)
        .AddRealCurrency("EUR", 4.99)
        .AddVirtualCurrency("INK", "PREMIUM", 5);
    EXPECT_EQ(
        platform::codec::json::writeCompact(reward.ToDictionary()),
        R"({"realCurrency":{"realCurrencyType":"EUR","realCurrencyAmount":4.99},"virtualCurrencies":)"
        R"([{"virtualCurrency":{"virtualCurrencyName":"INK","virtualCurrencyType":"PREMIUM",)"
        R"("virtualCurrencyAmount":5}}],"items":[{"item":{"itemName":"ALL_ABILITIES","itemType":"PERK",)"
        R"("itemAmount":1}}]})");
    // Returns the text of the argument error, or "no error" when nothing is thrown, so a missing
    // check shows up as a readable mismatch. An exception of another type passes through and fails
    // the test.
    const auto message = [](const std::function<void()>& fn) {
        try {
            fn();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { reward.AddItem("", "PERK", 1); }), "Name cannot be null or empty");
    EXPECT_EQ(message([&] { reward.AddVirtualCurrency("INK", "", 1); }), "Type cannot be null or empty");
    EXPECT_EQ(message([&] { reward.AddRealCurrency("", 1.0); }), "Currency code cannot be null or empty");
}

TEST(TrackingHelpersTest, SanitizeAndPercentage) {
    // A missing value and one made only of white space both become the text "NULL", while other
    // input is returned unchanged.
    EXPECT_EQ(TrackingManager::SanitizeInput(std::nullopt), "NULL");
    EXPECT_EQ(TrackingManager::SanitizeInput(std::string(" \t")), "NULL");
    EXPECT_EQ(TrackingManager::SanitizeInput(std::string("USD")), "USD");
    // The two ties together settle the rounding rule: rounding half up would turn 12.5 into 13,
    // and cutting off the fraction would turn 37.5 into 37.
    EXPECT_EQ(TrackingManager::GetPercentageParam(1, 8), 12);  // 12.5 to even
    EXPECT_EQ(TrackingManager::GetPercentageParam(3, 8), 38);  // 37.5 to even
    EXPECT_EQ(TrackingManager::GetPercentageParam(1, 3), 33);
}

}  // namespace
}  // namespace kvo::zeph::test
