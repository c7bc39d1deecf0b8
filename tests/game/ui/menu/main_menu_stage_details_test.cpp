// The main menu's stage details card: the boss and character shown, the boost for Vuzez Edir,
// and the play button with and without a ticket.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "actors/boss.hpp"
#include "framework/content/content_manager.hpp"
#include "platform/ui/text.hpp"
#include "tests/game/ui/menu/main_menu_test.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph::test {
namespace {

// Each test drives the menu by clicks to the details card of the pirate world's first stage, then
// changes the player's state and presses the card's buttons. Open runs that whole road and has to
// come first, because the card it returns lives in the open menu. Balances are set after opening,
// so the card must react to the value at the moment of the press. What follows is told apart by
// dialog group: a shortage answers in the currency group, the boost offer in the default one.
class StageDetailsTest : public MainMenuTest {
protected:
    // EXPECT is used because gtest's fatal assertions need a void function. OpenDetails gives null
    // when no card has the stage, so callers assert on the result.
    EpisodeStageDetailsCard* Open() {
        EXPECT_TRUE(OpenMenu());
        OpenWorld(EpisodeType::PIRATE);
        return OpenDetails(EpisodeStageType::STAGE_1);
    }
    std::string Text(EpisodeStageDetailsCard* details, const std::string& relative) {
        return ui.text(Details(details, relative));
    }
};

TEST_F(StageDetailsTest, ShowsTheBossAndTheCharacterAndOffersTheBoostForVuzezEdirOffline) {
    // Set before Open, so the menu's checks and the card already find the player offline.
    app().IsConnectedToNetwork = false;
    EpisodeStageDetailsCard* details = Open();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(Text(details, "VSContainer/VSText"), "VS");
    EXPECT_EQ(Text(details, "DetailsPlayNowButton"), "PLAY NOW");
    EXPECT_FALSE(Text(details, "BossContainer/BossStatsText").empty());
    EXPECT_FALSE(details->IsAdMode());
    EXPECT_EQ(details->VuzezEdirCostForBoost(), 1000);
    EXPECT_TRUE(details->m_VuzezEdirHolder->activeSelf());
    EXPECT_EQ(ui.text(Details(details, "BoostHealthButton/VuzezEdirHolder/VuzezEdirText")), "1,000");
    // A bought boost adds " +4" to this text, so a missing " +" means that no bonus is shown yet.
    EXPECT_EQ(details->m_CharacterStatsText->text().find(" +"), std::string::npos);
    // The scrolling is off while the card is open, and back once it closes.
    EXPECT_FALSE(Select().m_StageCardScrollRect->enabled());
    // The wait accepts either an emptied reference or a disposed card, so it doesn't depend on
    // which of the two is seen first.
    platform::Ref<EpisodeStageDetailsCard> open(details);
    ASSERT_TRUE(ui.click(Details(details, "CloseButton")));
    ASSERT_TRUE(Until([&] { return !open || open->IsDisposed(); }, 120, "details closed"));
    EXPECT_TRUE(Select().m_StageCardScrollRect->enabled());
}

TEST_F(StageDetailsTest, NoTicketRefusesThePlayAndLeavesThePanelUsable) {
    EpisodeStageDetailsCard* details = Open();
    ASSERT_NE(details, nullptr);
    User().SetEnergyAmount(0);
    ASSERT_TRUE(ui.click(Details(details, "DetailsPlayNowButton")));
    // The tickets dialog comes in the currency dialogs' group.
    const std::string currency = ZEPHApplication::CURRENCY_DIALOG_GROUP;
    ASSERT_TRUE(Until([&] { return Active(currency) != nullptr; }, 120, "no tickets"));
    step(30);
    // For a new player a started run would first show its tutorial in this group. The 30 frames
    // before the check give it time to appear.
    EXPECT_EQ(Active("Gui PROMPT"), nullptr) << "no tutorial, no run";
    app().m_ContentManager->Clear(currency);
    ASSERT_TRUE(Until([&] { return Active(currency) == nullptr; }, 120, "closed"));
    platform::Ref<EpisodeStageDetailsCard> open(details);
    ASSERT_TRUE(ui.click(Details(details, "CloseButton")));
    EXPECT_TRUE(Until([&] { return !open || open->IsDisposed(); }, 120, "details closed"));
}

TEST_F(StageDetailsTest, TooLittleVuzezEdirLeavesTheBoostOfferedAgain) {
    EpisodeStageDetailsCard* details = Open();
    ASSERT_NE(details, nullptr);
    // One short of the price of 1000, the closest balance that must still be refused.
    User().SetVuzezEdir(999);
    const std::string currency = ZEPHApplication::CURRENCY_DIALOG_GROUP;
    ASSERT_TRUE(ui.click(Details(details, "BoostHealthButton")));
    ASSERT_TRUE(Until([&] { return Dialog(currency) != nullptr; }, 120, "insufficient funds"));
    app().m_ContentManager->Clear(currency);
    ASSERT_TRUE(Until([&] { return Active(currency) == nullptr; }, 120, "closed"));
    EXPECT_EQ(User().VuzezEdir(), 999);
    EXPECT_FALSE(User().HasPreGameBoost());
    EXPECT_TRUE(details->m_BoostHealthButton->interactable());
    // With exactly the price, the same button now leads to the offer, so the refusal has not used
    // it up.
    User().SetVuzezEdir(1000);
    EXPECT_TRUE(ui.click(Details(details, "BoostHealthButton")));
    EXPECT_TRUE(Until([&] { return Dialog() != nullptr; }, 120, "the offer"));
}

TEST_F(StageDetailsTest, BoughtBoostShowsItsBonusAndRunStartsTheStage) {
    EpisodeStageDetailsCard* details = Open();
    ASSERT_NE(details, nullptr);
    // Exactly the price, so the balance must end at 0.
    User().SetVuzezEdir(1000);
    ASSERT_TRUE(ui.click(Details(details, "BoostHealthButton")));
    ASSERT_TRUE(Until([&] { return Dialog() != nullptr; }, 120, "boost offer"));
    EXPECT_EQ(Dialog()->DataVO()->Header, "BOOST HEALTH");
    step(2);
    ASSERT_TRUE(ui.click(DialogButton(1)));
    // The offer and the confirmation share a group, so the header has to be compared; a wait for
    // any dialog would end on the offer.
    ASSERT_TRUE(
        Until([&] { return Dialog() && Dialog()->DataVO()->Header == "HEALTH BOOST!"; }, 200, "granted"));
    EXPECT_EQ(User().VuzezEdir(), 0);
    EXPECT_TRUE(User().HasPreGameBoost());
    EXPECT_NE(details->m_CharacterStatsText->text().find(" +4"), std::string::npos)
        << details->m_CharacterStatsText->text();
    EXPECT_EQ(Text(details, "BoostHealthButton"), "BOOSTED!");
    EXPECT_FALSE(details->m_BoostHealthButton->interactable());
    step(2);
    EXPECT_EQ(ui.text(DialogButton(0)), "RUN!");
    ASSERT_TRUE(ui.click(DialogButton(0)));
    EXPECT_TRUE(Until([&] { return Active("Gui PROMPT") != nullptr; }, 300, "the tutorial before the run"));
}

}  // namespace
}  // namespace kvo::zeph::test
