/*
 * Drives the ticket information and insufficient-tickets dialogs through the application and
 * checks which buttons they offer, what a press does to the player record and which dialog or
 * store follows. The table tests replace the fixture's record for each case before they set its
 * tickets. LoadEnergyAd must run first where an ad button is wanted; it leaves the loaded manager
 * in ads_ as well as in the application, so a test can take the application's pointer away and
 * give it back. Buttons are pressed by index, so their order in a dialog matters here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "platform/core/clock.hpp"
#include "player/ads/ads_manager.hpp"
#include "player/data/ink_spend_type.hpp"
#include "run/definitions/ad_context_vo.hpp"
#include "run/definitions/ads_definition.hpp"
#include "tests/game/app/dialogs_shared/shared_dialogs_fixture.hpp"
#include "ui/store/ad_store_item_vo.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::DateTime;
using platform::base::TimeSpan;

// Names the store item and also keys its watch time in the player record, so both uses must share
// this string.
constexpr const char* ENERGY_AD = "energy_watch_refill";

class EnergyDialogsTest : public SharedDialogsTest {
protected:
    // A rewarded ad loaded for the ticket item's context.
    void LoadEnergyAd() {
        auto context = std::make_shared<AdContextVO>();
        auto ads = std::make_shared<AdsDefinition>();
        // The key must equal the item's Context set below; that string ties the store item to this
        // ad context.
        ads->RewardedAds.set("energy_refill", context);
        app().AppData()->Ads = ads;
        auto item = app().AppData()->Store->GetAdStoreItemByID(ENERGY_AD);
        ASSERT_TRUE(item);
        item->Placement = "rewarded_video";
        item->Context = "energy_refill";
        ads_ = std::make_shared<AdsManager>("1a2b3c4d5", "abcdefgh12345678");
        app().AdsManager = ads_;
        ads_->Init();
        // The ad loads while the application is stepped. A dialog opened before it is ready would
        // have no ad button.
        ASSERT_TRUE(stepUntil([this] { return ads_->IsRewardedAdReadyToPlay(); }, 60, "ad loaded"));
    }

    std::shared_ptr<AdsManager> ads_;
};

// The ad button needs a connection, a loaded ad, four hours since the last watch and room for the
// two tickets it gives. With a maximum of 6, four tickets still qualify (4 + 2 = 6) but five do
// not (5 + 2 = 7). The Ink refill needs only a connection and an empty count.
TEST_F(EnergyDialogsTest, InformationButtonsByTicketsConnectionAndAd) {
    LoadEnergyAd();
    struct Case {
        const char* name;
        int32_t energy;
        bool online;
        bool adLoaded;
        double watchedHoursAgo;  // below 0: never watched
        bool refillRow;
        std::vector<std::string> buttons;  // "B:"/"W:" + copy key
    };
    // OK stands first in each row, black when another button follows and white when it is alone.
    // 3.99 hours is 14,364 seconds, so that row falls 36 seconds short of the wait that the 4.0
    // row just meets.
    const Case cases[] = {
        {"empty, ad ready",
         0,
         true,
         true,
         -1,
         true,
         {"B:CP_MODAL_BUTTON_OK", "W:CP_AD_ENERGY_REFILL_BUTTON", "W:CP_INSUFFICIENT_ENERGY_REFILL_BUTTON"}},
        {"empty, ad not due",
         0,
         true,
         true,
         3.99,
         true,
         {"B:CP_MODAL_BUTTON_OK", "W:CP_INSUFFICIENT_ENERGY_REFILL_BUTTON"}},
        {"empty, no ad loaded",
         0,
         true,
         false,
         -1,
         true,
         {"B:CP_MODAL_BUTTON_OK", "W:CP_INSUFFICIENT_ENERGY_REFILL_BUTTON"}},
        {"empty, offline", 0, false, true, -1, false, {"W:CP_MODAL_BUTTON_OK"}},
        {"four, ad due after four hours",
         4,
         true,
         true,
         4.0,
         false,
         {"B:CP_MODAL_BUTTON_OK", "W:CP_AD_ENERGY_REFILL_BUTTON"}},
        {"one, ad ready", 1, true, true, -1, false, {"B:CP_MODAL_BUTTON_OK", "W:CP_AD_ENERGY_REFILL_BUTTON"}},
        {"four, no ad loaded", 4, true, false, -1, false, {"W:CP_MODAL_BUTTON_OK"}},
        {"five, ad ready", 5, true, true, -1, false, {"W:CP_MODAL_BUTTON_OK"}},
        {"full, ad ready", 6, true, true, -1, false, {"W:CP_MODAL_BUTTON_OK"}},
        {"one, offline", 1, false, true, -1, false, {"W:CP_MODAL_BUTTON_OK"}},
    };
    int hour = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A whole second, so that the stored watch time (whole seconds) is exact.
        SetNow(Utc(2025, 3, 1, 0, 0) + TimeSpan::fromHours(++hour));
        // A new record keeps the watch time of one row out of the next. It is assigned before
        // SetEnergy, which writes through this member.
        record = std::make_shared<UserData>();
        app().SetUserData(record);
        SetEnergy(c.energy);
        if (c.watchedHoursAgo >= 0)
            record->SetLastWatchedAdTime(ENERGY_AD,
                                         platform::clock().utcNow() - TimeSpan::fromHours(c.watchedHoursAgo));
        app().IsConnectedToNetwork = c.online;
        // ads_ keeps the manager and its loaded ad alive while the application holds null, so
        // later rows get the same ad back without loading again.
        app().AdsManager = c.adLoaded ? ads_ : nullptr;

        app().ShowEnergyInfo();
        auto dialog = Dialog();
        ASSERT_TRUE(dialog);
        const ErrorGenericDataVO& vo = *dialog->DataVO();
        EXPECT_EQ(vo.Header, Copy("CP_ENERGY_INFO_HEADER"));
        EXPECT_EQ(
            vo.MessageBody,
            "Tickets are used to play episodes. Max <b><color=#FFD200>6</color></b> at a time. A new one "
            "regenerates every <b><color=#FFD200>20</color></b> minutes.");
        EXPECT_EQ(vo.ShouldShowEnergy, c.refillRow);
        // The cost is filled in only together with the refill row, and is 0 otherwise.
        EXPECT_EQ(vo.EnergyRefillInkCost, c.refillRow ? 30 : 0);
        EXPECT_EQ(vo.ShouldShowUserInkDisplay, c.refillRow);
        std::vector<std::string> expected;
        // The first letter picks the colour prefix and substr(2) drops it with its colon, so
        // "W:CP_MODAL_BUTTON_OK" becomes "white " plus the copy of CP_MODAL_BUTTON_OK.
        for (const std::string& b : c.buttons)
            expected.push_back(b[0] == 'W' ? White(b.substr(2)) : Black(b.substr(2)));
        EXPECT_EQ(Buttons(dialog), expected);
        // Index 0 is OK in every row. The dialog has to be gone before the next case opens its
        // own.
        Press(dialog, 0);
        EXPECT_EQ(Dialog(), nullptr);
    }
    EXPECT_EQ(Copy("CP_AD_ENERGY_REFILL_BUTTON"), "Watch Ad for +2 Tickets!");
}

TEST_F(EnergyDialogsTest, WatchingTheAdStartsTheWaitAndTheRewardAddsTwoTickets) {
    LoadEnergyAd();
    SetEnergy(2);
    app().ShowEnergyInfo();
    // Two buttons mean OK and the ad, since two tickets are too many for the Ink refill. The ad is
    // therefore index 1.
    ASSERT_EQ(Buttons(Dialog()).size(), 2u);
    const DateTime before = platform::clock().utcNow();
    Press(Dialog(), 1);
    const DateTime watched = record->GetLastWatchedAdTime(ENERGY_AD);
    // The record stores whole seconds, so the watch time may lie up to a second before the moment
    // taken above.
    EXPECT_GE(watched, before - TimeSpan::fromSeconds(1));
    EXPECT_LE(watched, platform::clock().utcNow() + TimeSpan::fromSeconds(1));
    EXPECT_EQ(app().NoVuzezEdirController(), nullptr);
    // The watch time was already checked above, before this wait for the reward: 2 + 2 = 4
    // tickets.
    ASSERT_TRUE(stepUntil([&] { return record->EnergyAmount() == 4; }, 600, "ad reward"));

    // The wait has begun: with a new ad loaded it is not offered again.
    ASSERT_TRUE(stepUntil([this] { return ads_->IsRewardedAdReadyToPlay(); }, 60, "ad reloaded"));
    // Four tickets would still leave room for the ad and the ad is loaded again, so only the
    // running wait can keep the button away.
    app().ShowEnergyInfo();
    EXPECT_EQ(Buttons(Dialog()), std::vector<std::string>{White("CP_MODAL_BUTTON_OK")});
}

TEST_F(EnergyDialogsTest, AFailedShowStillStartsTheWait) {
    LoadEnergyAd();
    SetEnergy(2);
    app().ShowEnergyInfo();
    app().AdsManager = nullptr;  // the ad is gone by the time the button is pressed
    // The dialog was opened while the ad was loaded, so its ad button is still at index 1.
    Press(Dialog(), 1);
    EXPECT_GT(record->GetLastWatchedAdTime(ENERGY_AD), DateTime::fromUnixSeconds(0));
    // Leaves time for a reward to arrive, so that the unchanged count means that none was given.
    stepSeconds(2.0);
    EXPECT_EQ(record->EnergyAmount(), 2);
}

TEST_F(EnergyDialogsTest, RefillButtonsSpendInkOrOpenTheStore) {
    struct Case {
        const char* name;
        bool fromInformation;  // else from the insufficient-tickets dialog
        size_t refillButton;
        int64_t ink;
        bool refilled;
    };
    // The refill costs 30 Ink: 40 leaves 10, exactly 30 leaves 0, and 29 stays untouched while the
    // store opens instead.
    const Case cases[] = {
        {"insufficient tickets, enough Ink", false, 1, 40, true},
        {"insufficient tickets, exactly enough", false, 1, 30, true},
        {"insufficient tickets, short", false, 1, 29, false},
        {"information, enough Ink", true, 1, 31, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record = std::make_shared<UserData>();
        app().SetUserData(record);
        record->SetInk(c.ink);
        SetEnergy(0);
        // A cooldown other than 0 makes its reset by a refill visible; a refused refill must leave
        // it at 3.
        record->SetEnergyDropMatchCooldown(3);

        c.fromInformation ? app().ShowEnergyInfo() : app().ShowInsufficientEnergyError();
        // No ad is loaded in this test, so the refill follows OK directly in the information
        // dialog too. With an ad it would be at index 2.
        Press(Dialog(), c.refillButton);

        EXPECT_EQ(record->Ink(), c.refilled ? c.ink - 30 : c.ink);
        EXPECT_EQ(record->EnergyAmount(), c.refilled ? 6 : 0);
        EXPECT_EQ(record->EnergyDropMatchCooldown(), c.refilled ? 0 : 3);
        EXPECT_EQ(record->Stats->GetInkSpent(InkSpendType::ENERGY_REFILL), c.refilled ? 30 : 0);
        auto success = Dialog();
        if (c.refilled) {
            // The refill button freed the slot first, so the success dialog shows.
            ASSERT_TRUE(success);
            EXPECT_EQ(success->DataVO()->Header, Copy("CP_ENERGY_REFILL_SUCCESS_HEADER"));
            EXPECT_EQ(success->DataVO()->MessageTitle, Copy("CP_ENERGY_REFILL_SUCCESS_TITLE"));
            EXPECT_EQ(success->DataVO()->MessageBody,
                      "All <b><color=#FFD200>6</color></b> Tickets are yours. Now run!");
            EXPECT_TRUE(success->DataVO()->ShouldShowUserInkDisplay);
            EXPECT_EQ(Buttons(success), std::vector<std::string>{White("CP_MODAL_BUTTON_OK")});
            EXPECT_EQ(Store(), nullptr);
            Press(success, 0);
            EXPECT_EQ(app().NoVuzezEdirController(), nullptr);
        } else {
            EXPECT_EQ(success, nullptr);
            ASSERT_TRUE(Store());
            EXPECT_EQ(Store()->InitialSection(), StoreSection::VUZEZ_EDIR);
            // Takes the store away again, because the row after the refused one expects Store() to
            // be null.
            app().m_ContentManager->Clear(ModalStoreController::CONTENT_GROUP_ID);
            stepSeconds(0.5);
        }
    }
}

TEST_F(EnergyDialogsTest, ADirectRefillWithoutInkOpensTheStoreOnly) {
    record->SetInk(30);
    SetEnergy(1);
    // Called with no dialog open and one ticket left: the refill itself does not require an empty
    // count, and it fills up to 6 rather than adding 6.
    app().RefillEnergyWithInk();
    EXPECT_EQ(record->Ink(), 0);
    EXPECT_EQ(record->EnergyAmount(), 6);
    ASSERT_TRUE(Dialog());
    // A second refill without Ink opens the store and leaves the success dialog alone.
    auto success = Dialog();
    app().RefillEnergyWithInk();
    EXPECT_EQ(Dialog(), success);
    step(2);
    EXPECT_TRUE(Store());
}

}  // namespace
}  // namespace kvo::zeph::test
