/*
 * Checks the dialogs for missing currency, missing energy and the rerun offer. They share one
 * slot, read through NoVuzezEdirController: while it is taken further requests are dropped, and it
 * is freed by a button press or once a replaced dialog has gone. The tests compare the record
 * behind the open dialog, then press its buttons to follow them to the store, to the rerun or
 * back. Tests that open several dialogs in turn must free the slot in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/data/ink_spend_type.hpp"
#include "run/constants/episode_goal.hpp"
#include "run/constants/episode_type.hpp"
#include "tests/game/app/dialogs_shared/shared_dialogs_fixture.hpp"

namespace kvo::zeph::test {
namespace {

using CurrencyDialogsTest = SharedDialogsTest;

TEST_F(CurrencyDialogsTest, TextsRowsAndButtons) {
    struct Case {
        const char* name;
        bool online;
        std::function<void(ZEPHApplication&)> open;
        const char* header;
        const char* body;
        int64_t vuzezEdirRow;  // 0: no row
        int64_t inkRow;
        int64_t refillRow;
        bool userVuzezEdir;
        bool userInk;
        // The order is that of the rows and gives the index to press. The rerun dialog lists its
        // confirming button first, so there the dismissing one is 1 instead of 0.
        std::vector<std::pair<bool, const char*>> buttons;  // white?, copy key
    };
    // The amounts 120 and 45 return as the expected rows in the table. The energy request takes no
    // amount; its refill cost of 30 comes from the application.
    auto veError = [](ZEPHApplication& a) { a.ShowInsufficientVuzezEdirError(120); };
    auto inkError = [](ZEPHApplication& a) { a.ShowInsufficientInkError(45); };
    auto energyError = [](ZEPHApplication& a) { a.ShowInsufficientEnergyError(); };
    auto prestige = [](ZEPHApplication& a) { a.ShowPrestigeInfo(); };
    // Offline the currency and energy dialogs lose their second button, and the back button that
    // is left turns from black to white. The rerun dialog keeps both of its buttons without a
    // connection.
    const Case cases[] = {
        {"vuzez edir online",
         true,
         veError,
         "CP_INSUFFICIENT_FUNDS_HEADER",
         "CP_INSUFFICIENT_FUNDS_MESSAGE",
         120,
         0,
         0,
         true,
         false,
         {{false, "CP_INSUFFICIENT_FUNDS_BACK_BUTTON"}, {true, "CP_INSUFFICIENT_FUNDS_STORE_BUTTON"}}},
        {"vuzez edir offline",
         false,
         veError,
         "CP_INSUFFICIENT_FUNDS_HEADER",
         "CP_INSUFFICIENT_FUNDS_MESSAGE",
         120,
         0,
         0,
         true,
         false,
         {{true, "CP_INSUFFICIENT_FUNDS_BACK_BUTTON"}}},
        {"ink online",
         true,
         inkError,
         "CP_INSUFFICIENT_FUNDS_HEADER",
         "CP_INSUFFICIENT_FUNDS_INK_MESSAGE",
         0,
         45,
         0,
         false,
         true,
         {{false, "CP_INSUFFICIENT_FUNDS_BACK_BUTTON"}, {true, "CP_INSUFFICIENT_FUNDS_STORE_BUTTON"}}},
        {"ink offline",
         false,
         inkError,
         "CP_INSUFFICIENT_FUNDS_HEADER",
         "CP_INSUFFICIENT_FUNDS_INK_MESSAGE",
         0,
         45,
         0,
         false,
         true,
         {{true, "CP_INSUFFICIENT_FUNDS_BACK_BUTTON"}}},
        {"tickets online",
         true,
         energyError,
         "CP_INSUFFICIENT_ENERGY_HEADER",
         "CP_INSUFFICIENT_ENERGY_MESSAGE",
         0,
         0,
         30,
         false,
         true,
         {{false, "CP_INSUFFICIENT_FUNDS_BACK_BUTTON"}, {true, "CP_INSUFFICIENT_ENERGY_REFILL_BUTTON"}}},
        {"tickets offline",
         false,
         energyError,
         "CP_INSUFFICIENT_ENERGY_HEADER",
         "CP_INSUFFICIENT_ENERGY_MESSAGE",
         0,
         0,
         30,
         false,
         true,
         {{true, "CP_INSUFFICIENT_FUNDS_BACK_BUTTON"}}},
        {"rerun offline",
         false,
         prestige,
         "CP_PRESTIGE_INFO_HEADER",
         "CP_PRESTIGE_INFO_BODY",
         0,
         0,
         0,
         false,
         false,
         {{true, "CP_PRESTIGE_BUTTON"}, {false, "CP_PRESTIGE_BUTTON_CANCEL"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the dialog opens, since the connection decides which buttons go into the
        // record.
        app().IsConnectedToNetwork = c.online;
        c.open(app());
        auto dialog = Dialog();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(app().NoVuzezEdirController(), dialog);
        const ErrorGenericDataVO& vo = *dialog->DataVO();
        EXPECT_EQ(vo.Header, Copy(c.header));
        EXPECT_EQ(vo.MessageBody, Copy(c.body));
        // One number in the table checks both flag and amount: 120 expects the row shown with 120,
        // while 0 expects it off and the amount left at 0.
        EXPECT_EQ(vo.ShouldShowVuzezEdir, c.vuzezEdirRow != 0);
        EXPECT_EQ(vo.VuzezEdirAmount, c.vuzezEdirRow);
        EXPECT_EQ(vo.ShouldShowInk, c.inkRow != 0);
        EXPECT_EQ(vo.InkAmount, c.inkRow);
        EXPECT_EQ(vo.ShouldShowEnergy, c.refillRow != 0);
        EXPECT_EQ(vo.EnergyRefillInkCost, c.refillRow);
        EXPECT_EQ(vo.ShouldShowUserVuzezEdirDisplay, c.userVuzezEdir);
        EXPECT_EQ(vo.ShouldShowUserInkDisplay, c.userInk);
        std::vector<std::string> expected;
        for (const auto& [white, key] : c.buttons) expected.push_back(white ? White(key) : Black(key));
        EXPECT_EQ(Buttons(dialog), expected);
        // The dismissing button frees the slot.
        Press(dialog, c.name == std::string("rerun offline") ? 1 : 0);
        // The slot must be free here, or the next case's request would be dropped and it would
        // find no dialog.
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(app().NoVuzezEdirController(), nullptr);
        EXPECT_EQ(Store(), nullptr);
    }
}

TEST_F(CurrencyDialogsTest, RequestsWhileOneIsOpenAreDropped) {
    app().ShowInsufficientVuzezEdirError(10);
    auto dialog = Dialog();
    ASSERT_TRUE(dialog);
    const std::function<void()> requests[] = {
        [&] { app().ShowInsufficientVuzezEdirError(20); },
        [&] { app().ShowInsufficientInkError(5); },
        [&] { app().ShowInsufficientEnergyError(); },
        [&] { app().ShowEnergyInfo(); },
        [&] { app().ShowPrestigeInfo(); },
    };
    // Both the dialog and its amount of 10 must survive, so a request may neither replace the open
    // dialog nor rewrite its record.
    for (const auto& request : requests) {
        request();
        EXPECT_EQ(Dialog(), dialog);
        EXPECT_EQ(dialog->DataVO()->VuzezEdirAmount, 10);
    }
    Press(dialog, 0);
    // The same request that was dropped above succeeds now that the press has freed the slot.
    app().ShowInsufficientInkError(5);
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Dialog()->DataVO()->InkAmount, 5);
}

TEST_F(CurrencyDialogsTest, ADialogReplacedWithoutAButtonFreesTheSlot) {
    app().ShowInsufficientVuzezEdirError(10);
    auto replaced = Dialog();
    // The dialog has to be fully open first, so that being replaced makes it play out. The end of
    // this test covers one that never opened.
    ASSERT_TRUE(stepUntil([&] { return replaced->IsInteractive(); }, 120, "dialog interactive"));
    // Goes straight into the currency group, so the old dialog leaves without any of its buttons
    // being pressed.
    app().ShowGenericError(ErrorGenericDataVO::Create()->AddHeaderRaw("other"),
                           ZEPHApplication::CURRENCY_DIALOG_GROUP);
    // It holds the slot while it plays out, and frees it once gone.
    app().ShowInsufficientInkError(5);
    // The request just made was dropped: the slot still belongs to the dialog that is playing out.
    EXPECT_EQ(app().NoVuzezEdirController(), replaced);
    ASSERT_TRUE(stepUntil([&] { return replaced->IsDisposed(); }, 120, "replaced dialog gone"));
    EXPECT_EQ(app().NoVuzezEdirController(), nullptr);
    app().ShowInsufficientInkError(5);
    ASSERT_TRUE(Dialog());
    EXPECT_EQ(Dialog()->DataVO()->InkAmount, 5);

    // Frees the slot again for the second half.
    Press(Dialog(), 0);

    // One replaced before it ever opened is dropped at once.
    app().ShowInsufficientVuzezEdirError(10);
    // No frame has been stepped since the request, so this dialog holds the slot but has not
    // opened yet.
    ASSERT_TRUE(app().NoVuzezEdirController());
    app().ShowGenericError(ErrorGenericDataVO::Create()->AddHeaderRaw("other"),
                           ZEPHApplication::CURRENCY_DIALOG_GROUP);
    ASSERT_TRUE(stepUntil([&] { return app().NoVuzezEdirController() == nullptr; }, 120, "slot freed"));
}

TEST_F(CurrencyDialogsTest, StoreButtonsOpenTheStoreAtVuzezEdirAndFreeTheSlot) {
    const std::function<void()> opens[] = {[&] { app().ShowInsufficientVuzezEdirError(99); },
                                           [&] { app().ShowInsufficientInkError(99); }};
    // Running short of ink also leads to the VUZEZ_EDIR section, not to the one for ink.
    for (const auto& open : opens) {
        open();
        // Button 1 is the store button; these cases rely on the connection being on, as the
        // offline dialog has no such row.
        Press(Dialog(), 1);
        auto store = Store();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->InitialSection(), StoreSection::VUZEZ_EDIR);
        EXPECT_EQ(store->ContentGroupID(), "Gui STORE");
        // A new currency dialog may open at once.
        app().ShowInsufficientVuzezEdirError(7);
        ASSERT_TRUE(Dialog());
        EXPECT_EQ(Dialog()->DataVO()->VuzezEdirAmount, 7);
        Press(Dialog(), 0);
        // Closes the store before the next round, which expects to find one opened by its own
        // press.
        app().m_ContentManager->Clear(ModalStoreController::CONTENT_GROUP_ID);
        stepSeconds(0.5);
        ASSERT_EQ(Store(), nullptr);
    }
}

TEST_F(CurrencyDialogsTest, TheRecordsShortfallOpensTheApplicationsDialog) {
    // One short of the price of 30. The dialog shows the full 30 that was asked for, not the
    // missing 1.
    record->SetInk(29);
    EXPECT_FALSE(record->SpendInk(30, InkSpendType::REVIVE, "revive", true));
    auto dialog = Dialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(app().NoVuzezEdirController(), dialog);
    EXPECT_EQ(dialog->DataVO()->InkAmount, 30);
    EXPECT_EQ(Buttons(dialog), (std::vector<std::string>{Black("CP_INSUFFICIENT_FUNDS_BACK_BUTTON"),
                                                         White("CP_INSUFFICIENT_FUNDS_STORE_BUTTON")}));
    Press(dialog, 1);
    ASSERT_TRUE(Store());
    EXPECT_EQ(Store()->InitialSection(), StoreSection::VUZEZ_EDIR);
}

TEST_F(CurrencyDialogsTest, RerunButtonStartsTheRerunAndCancelDoesNot) {
    // Winning the final act in these four episodes is enough to allow a rerun, which the assertion
    // below confirms before any dialog is opened.
    for (EpisodeType episode :
         {EpisodeType::PIRATE, EpisodeType::CITY, EpisodeType::JUNKYARD, EpisodeType::LIBRARY})
        record->SetGoalCompleteForEpisodeStage(episode, record->GetFinalAct(), EpisodeGoal::WIN);
    ASSERT_TRUE(record->CanPrestige());

    app().ShowPrestigeInfo();
    Press(Dialog(), 1);
    EXPECT_EQ(record->Prestige(), 0);
    // Has to be checked before the confirming press, because that press is what brings this line
    // into the log.
    EXPECT_FALSE(logs().contains("[ZEPH] Restarting the app"));

    app().ShowPrestigeInfo();
    Press(Dialog(), 0);
    // The count goes up with the press, while the restart is logged some frames later and has to
    // be waited for.
    EXPECT_EQ(record->Prestige(), 1);
    EXPECT_TRUE(stepUntil([&] { return logs().contains("[ZEPH] Restarting the app"); }, 120, "restart"));
}

}  // namespace
}  // namespace kvo::zeph::test
