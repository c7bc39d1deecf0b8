// Store cells: a rewarded ad watched or closed early, the offer wall, and permanent upgrades.
#include "tests/game/ui/store/store_cell_test.hpp"

namespace kvo::zeph::test {
namespace {

// Gives the ad cell a real manager with a loaded ad. The definitions are put into the application
// data before the manager is initialised, and the tests start only once an ad is ready.
class RewardedAdCellTest : public StoreCellTest {
protected:
    void SetUp() override {
        StoreCellTest::SetUp();
        if (HasFatalFailure()) return;
        app().IsConnectedToNetwork = true;
        auto context = std::make_shared<AdContextVO>();
        context->Enabled = true;
        auto ads = std::make_shared<AdsDefinition>();
        ads->RewardedAds.set("store_ink", context);
        app().AppData()->Ads = ads;
        manager = std::make_shared<AdsManager>("1a2b3c4d5", "abcdefgh12345678");
        app().AdsManager = manager;
        manager->Init();
        ASSERT_TRUE(stepUntil([this] { return manager->IsRewardedAdReadyToPlay(); }, 60, "ad loaded"));
        // Freezing waits until the ad has loaded. From here on no time passes, so a cool-down that
        // starts in a test reads exactly "12h:00m:00s".
        platform::ClockControl(platform::clock()).freezeUtc(true);
        // A copy, so that the reward of 20 set below doesn't leak into the catalogue's item.
        ad = std::make_shared<AdStoreItemVO>(*Catalogue().GetAdStoreItemByID("store_watch_ink"));
        ad->VuzezEdirReward = 20;
    }
    void TearDown() override {
        // The application lets go of the manager before it is disposed. The null check covers a
        // set-up that stopped before creating one.
        app().AdsManager = nullptr;
        if (manager) manager->Dispose();
        StoreCellTest::TearDown();
    }
    std::shared_ptr<AdsManager> manager;
    std::shared_ptr<AdStoreItemVO> ad;
};

TEST_F(RewardedAdCellTest, AnAdClosedEarlyStartsTheCoolDownAndGrantsNothing) {
    auto& cell = Make<AdStoreItemCell>(ModalInGameStoreController::AD_CELL_TEMPLATE_ID, ad);
    EXPECT_EQ(ButtonText(cell), ad->EngageBtnKey);
    ASSERT_TRUE(ButtonInteractable(cell));
    // Must be set before the click, as it decides how the coming ad ends: closed, with no reward.
    platform::services::AdsControl().setCloseOrder(platform::services::AdCloseOrder::CloseOnly);
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    // An ad never watched has the default time, so any other value shows that the close was
    // handled and the cool-down began.
    ASSERT_TRUE(
        stepUntil([&] { return !DateTimeUtil::IsDateTimeDefaultValue(record->GetLastWatchedAdTime(ad->ID)); },
                  120, "ad closed"));
    step();
    EXPECT_EQ(record->VuzezEdir(), 0);
    // Without a reward there is nothing to announce, so no dialog may be open.
    EXPECT_EQ(app().OpenDialog(), nullptr);
    EXPECT_EQ(ButtonText(cell), "12h:00m:00s");
    EXPECT_FALSE(ButtonInteractable(cell));
}

TEST_F(RewardedAdCellTest, ARewardedAdShowsItsRewardAndReArmsOnOK) {
    auto& cell = Make<AdStoreItemCell>(ModalInGameStoreController::AD_CELL_TEMPLATE_ID, ad);
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    auto dialog = WaitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DataVO()->MessageBody, "Here's 20 Vuzez Edir for you!");
    // The reward is already in the record while the dialog is open; the OK below brings the cue
    // and the cool-down text.
    EXPECT_EQ(record->VuzezEdir(), 20);
    Answer(dialog, "OK");
    EXPECT_EQ(PurchaseCues(), 1u);
    EXPECT_EQ(ButtonText(cell), "12h:00m:00s");
}

// Runs on the plain cell fixture, without the ad set-up above. The changed placement and the zero
// reward must hide the reward area and leave the button on "Loading".
TEST_F(StoreCellTest, TheOfferWallCellKeepsLoading) {
    auto ad = std::make_shared<AdStoreItemVO>(*Catalogue().GetAdStoreItemByID("store_watch_ink"));
    ad->Placement = "offerwall";
    ad->VuzezEdirReward = 0;
    auto& cell = Make<AdStoreItemCell>(ModalInGameStoreController::AD_CELL_TEMPLATE_ID, ad);
    step(3);
    EXPECT_EQ(ButtonText(cell), "Loading");
    EXPECT_FALSE(find(Path(cell, "RewardRoot"))->activeSelf());
}

class UpgradeCellTest : public StoreCellTest {
protected:
    // Builds the record by hand instead of taking it from the catalogue, so a test can pass an ID
    // that the game doesn't know.
    PermanentUpgradeStoreItemCell& MakeUpgrade(const std::string& id) {
        auto upgrade = std::make_shared<PermanentUpgradeStoreItemVO>();
        upgrade->ID = id;
        upgrade->TitleKey = "DOUBLE VUZEZ EDIR";
        upgrade->DescriptionKey = "Double every Vuzez Edir reward";
        upgrade->VuzezEdirCost = 5000;
        return Make<PermanentUpgradeStoreItemCell>(ModalInGameStoreController::UPGRADE_CELL_TEMPLATE_ID,
                                                   upgrade);
    }
};

TEST_F(UpgradeCellTest, ConfirmingSpendsAndOwns) {
    record->SetVuzezEdir(6000);
    auto& cell = MakeUpgrade("double_vuzez_edir");
    EXPECT_EQ(ButtonText(cell), "5,000");
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    auto confirm = WaitDialog();
    ASSERT_NE(confirm, nullptr);
    // The dialog carries the raw amount, whereas the button above shows it grouped as "5,000".
    EXPECT_EQ(confirm->DataVO()->VuzezEdirAmount, 5000);
    // Declining must leave the balance whole and the button usable, which the second click relies
    // on.
    Answer(confirm, "NO");
    EXPECT_EQ(record->VuzezEdir(), 6000);
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    Answer(WaitDialog(), "YES");
    // 6000 - 5000 = 1000: the cost is taken once, by the confirmed attempt only.
    EXPECT_EQ(record->VuzezEdir(), 1000);
    EXPECT_TRUE(record->DoesOwnDoubleVuzezEdirUpgrade());
    EXPECT_EQ(ButtonText(cell), "OWNED");
    EXPECT_FALSE(ButtonInteractable(cell));
    EXPECT_EQ(PurchaseCues(), 1u);
}

TEST_F(UpgradeCellTest, TooLittleVuzezEdirOpensTheInsufficientFundsDialog) {
    record->SetVuzezEdir(100);
    auto& cell = MakeUpgrade("double_vuzez_edir");
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    // Looked up in the currency dialog group, which tells this dialog apart from the purchase
    // confirmation.
    EXPECT_NE(WaitDialog(ZEPHApplication::CURRENCY_DIALOG_GROUP), nullptr);
    EXPECT_TRUE(ButtonInteractable(cell));
    EXPECT_EQ(record->VuzezEdir(), 100);
}

TEST_F(UpgradeCellTest, AnUnknownUpgradeSpendsNothing) {
    record->SetVuzezEdir(6000);
    auto& cell = MakeUpgrade("triple_ink");
    ASSERT_TRUE(ui().click(ButtonPath(cell)));
    Answer(WaitDialog(), "YES");
    EXPECT_TRUE(
        logs().contains("Tried to award permanent upgrade with ID triple_ink but no code path satisfies!"));
    // Confirming an ID with no matching award logs the problem, and the balance must stay at 6000
    // even though the player could afford the cost.
    EXPECT_EQ(record->VuzezEdir(), 6000);
    EXPECT_FALSE(record->DoesOwnDoubleVuzezEdirUpgrade());
    EXPECT_TRUE(ButtonInteractable(cell));
}

}  // namespace
}  // namespace kvo::zeph::test
