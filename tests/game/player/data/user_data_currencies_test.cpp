/*
 * Exercises the two balances of UserData, Vuzez Edir and ink, along with accessory tokens:
 * spending, giving, converting between the two, and what each operation leaves behind. The table
 * tests put a balance in place, call Clear() to drop the binding events and the queued save that
 * the setup caused, run one operation and then check balances, events, save and dialog. Refusals
 * come in two kinds: a short balance returns false, a negative amount throws, and neither changes
 * a balance. The last test follows spending through to the special offers manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "app/dialogs/error_generic_controller.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "player/data/user_data.hpp"
#include "tests/game/player/data/user_data_test_fixture.hpp"
#include "ui/store/special_offers_manager.hpp"

namespace kvo::zeph::test {
namespace {

using UserDataCurrencyTest = UserDataTest;

TEST_F(UserDataCurrencyTest, SpendAndGiveTable) {
    struct Case {
        const char* name;
        bool ink;
        bool spend;
        int64_t balance;
        int64_t amount;
        bool expectOk;
        int64_t expectBalance;
        int64_t expectStat;
    };
    // A zero amount is a full success, even from an empty balance: it raises one binding event and
    // queues a save although the number stays the same.
    const Case cases[] = {
        {"spend VE all", false, true, 50, 50, true, 0, 50},
        {"spend VE short", false, true, 49, 50, false, 49, 0},
        {"spend VE zero of zero", false, true, 0, 0, true, 0, 0},
        {"give VE", false, false, 10, 5, true, 15, 5},
        {"give VE zero", false, false, 10, 0, true, 10, 0},
        {"spend Ink part", true, true, 30, 12, true, 18, 12},
        {"spend Ink short", true, true, 29, 30, false, 29, 0},
        {"spend Ink zero of zero", true, true, 0, 0, true, 0, 0},
        {"give Ink", true, false, 0, 40, true, 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record per row keeps the statistics at zero, so expectStat is the amount of this
        // one call. The listener has to be attached again because it belongs to the bindings of a
        // single record.
        record = std::make_shared<UserData>();
        record->Bindings()->OnPropertyChanged.add(
            [this](void*, const velmo::BindingEventArgs& args) { events.push_back(args.PropertyName); });
        c.ink ? record->SetInk(c.balance) : record->SetVuzezEdir(c.balance);
        Clear();
        // Giving reports no result here, so ok stays true and the rows that give expect true.
        bool ok = true;
        // The final false asks for no dialog. The last check in the loop relies on it, even for
        // short rows such as 49 against 50.
        if (c.spend) {
            ok = c.ink ? record->SpendInk(c.amount, InkSpendType::ABILITIES, "item", false)
                       : record->SpendVuzezEdir(c.amount, VuzezEdirSpendType::ABILITIES, "item", false);
        } else if (c.ink) {
            record->GiveInk(c.amount, InkEarnType::IAP);
        } else {
            record->GiveVuzezEdir(c.amount, VuzezEdirEarnType::GOALS);
        }
        EXPECT_EQ(ok, c.expectOk);
        EXPECT_EQ(c.ink ? record->Ink() : record->VuzezEdir(), c.expectBalance);
        // Statistics are kept per reason, so the lookup has to name the same reason as the call
        // above. A refused spend leaves 0 there.
        const int64_t stat = c.spend
                                 ? (c.ink ? record->Stats->GetInkSpent(InkSpendType::ABILITIES)
                                          : record->Stats->GetVuzezEdirSpent(VuzezEdirSpendType::ABILITIES))
                                 : (c.ink ? record->Stats->GetInkEarned(InkEarnType::IAP)
                                          : record->Stats->GetVuzezEdirEarned(VuzezEdirEarnType::GOALS));
        EXPECT_EQ(stat, c.expectStat);
        const std::string binding = c.ink ? UserData::BINDING_INK : UserData::BINDING_VUZEZ_EDIR;
        EXPECT_EQ(Count(binding), c.expectOk ? 1 : 0);
        EXPECT_EQ(SaveQueued(), c.expectOk);
        EXPECT_EQ(app().OpenDialog("Gui VUZEZ EDIR ERROR"), nullptr);
    }
}

TEST_F(UserDataCurrencyTest, NegativeAmountsThrowAndChangeNothing) {
    struct Case {
        std::function<void(UserData&)> call;
        std::string text;
    };
    // Conversions count their amount in ink both ways, so ConvertVuzezEdirToInk(-6) complains
    // about earning ink although its other half spends Vuzez Edir. Each row uses its own number,
    // which ties a message to its call. The two direct spends pass true for the dialog to show
    // that the throw comes first and nothing opens.
    const Case cases[] = {
        {[](UserData& u) { u.SpendVuzezEdir(-1, VuzezEdirSpendType::CHEAT, "", true); },
         "Invalid vuzez edir amount; cannot spend a negative amount: -1"},
        {[](UserData& u) { u.GiveVuzezEdir(-2, VuzezEdirEarnType::CHEAT); },
         "Invalid vuzez edir amount; cannot earn a negative amount: -2"},
        {[](UserData& u) { u.SpendInk(-3, InkSpendType::CHEAT, "", true); },
         "Invalid ink amount; cannot spend a negative amount: -3"},
        {[](UserData& u) { u.ConverInkToVuzezEdir(-4); },
         "Invalid ink amount; cannot spend a negative amount: -4"},
        {[](UserData& u) { u.GiveInk(-5, InkEarnType::CHEAT); },
         "Invalid ink amount; cannot earn a negative amount: -5"},
        {[](UserData& u) { u.ConvertVuzezEdirToInk(-6); },
         "Invalid ink amount; cannot earn a negative amount: -6"},
    };
    for (const Case& c : cases) {
        record->SetVuzezEdir(100);
        record->SetInk(100);
        Clear();
        try {
            c.call(*record);
            // Reached only when the call returns normally. The checks after the catch would not
            // notice a negative amount that was silently ignored.
            ADD_FAILURE() << "no throw for " << c.text;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), c.text);
        }
        EXPECT_EQ(record->VuzezEdir(), 100);
        EXPECT_EQ(record->Ink(), 100);
        EXPECT_TRUE(events.empty()) << c.text;
        EXPECT_FALSE(SaveQueued()) << c.text;
        EXPECT_EQ(app().OpenDialog("Gui VUZEZ EDIR ERROR"), nullptr);
    }
}

TEST_F(UserDataCurrencyTest, ShortBalanceOpensTheCurrencyDialogOnlyWhenAsked) {
    record->SetVuzezEdir(49);
    EXPECT_FALSE(record->SpendVuzezEdir(50, VuzezEdirSpendType::CHARACTERS, "character_grumo", true));
    auto dialog = app().OpenDialog("Gui VUZEZ EDIR ERROR");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->DataVO()->ShouldShowVuzezEdir);
    EXPECT_EQ(dialog->DataVO()->VuzezEdirAmount, 50);
    EXPECT_EQ(record->VuzezEdir(), 49);
    // A second request while one is open is ignored.
    record->SetInk(29);
    EXPECT_FALSE(record->SpendInk(30, InkSpendType::REVIVE, "revive", true));
    // Comparing with the first dialog, not just with null, shows that the ink request did not
    // replace it.
    EXPECT_EQ(app().OpenDialog("Gui VUZEZ EDIR ERROR"), dialog);
    // The button is pressed only once the dialog takes input, and the second of stepping gives it
    // time to close. While it is open the next request would be ignored.
    ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "dialog"));
    dialog->PressButton(0);
    stepSeconds(1.0f);
    ASSERT_EQ(app().OpenDialog("Gui VUZEZ EDIR ERROR"), nullptr);

    EXPECT_FALSE(record->SpendInk(30, InkSpendType::REVIVE, "revive", true));
    dialog = app().OpenDialog("Gui VUZEZ EDIR ERROR");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->DataVO()->ShouldShowInk);
    EXPECT_EQ(dialog->DataVO()->InkAmount, 30);
}

TEST_F(UserDataCurrencyTest, ConversionRateRoundsHalfToEven) {
    struct Case {
        float rate;
        int64_t perInk;
    };
    // 1 / rate as a float, then to the nearest integer with halves to even.
    const Case cases[] = {{0.1f, 10},       {0.4f, 2},        {0.25f, 4}, {0.6666667f, 2},
                          {0.22222222f, 4}, {0.18181819f, 6}, {0.3f, 3},  {2.0f, 0}};
    // 1 / 0.4 is 2.5 and goes down to 2, 1 / 0.18181819 is 5.5 and goes up to 6, 1 / 2 is 0.5 and
    // goes to 0. The division has to stay in float: 0.6666667f lies slightly above two thirds, so
    // in double the quotient falls just short of 1.5 and would round to 1 instead of 2.
    for (const Case& c : cases) {
        Content().InitialSetup->VuzezEdirToInkConversionRate = c.rate;
        EXPECT_EQ(UserData::VuzezEdirConversion(), c.perInk) << c.rate;
    }
}

TEST_F(UserDataCurrencyTest, ConversionBothWays) {
    Content().InitialSetup->VuzezEdirToInkConversionRate = 0.4f;  // 2 Vuzez Edir per Ink
    record->SetVuzezEdir(21);
    // The argument is the ink wanted, not the Vuzez Edir paid: 10 ink cost 20 of the 21, and the 1
    // left over is too little for another ink at 2.
    EXPECT_TRUE(record->ConvertVuzezEdirToInk(10));
    EXPECT_EQ(record->VuzezEdir(), 1);
    EXPECT_EQ(record->Ink(), 10);
    EXPECT_EQ(record->Stats->GetVuzezEdirSpent(VuzezEdirSpendType::CONVERTED_TO_INK), 20);
    EXPECT_EQ(record->Stats->GetInkEarned(InkEarnType::CONVERTED_FROM_VUZEZ_EDIR), 10);

    // A failed spend gives nothing.
    EXPECT_FALSE(record->ConvertVuzezEdirToInk(1));
    EXPECT_EQ(record->Ink(), 10);
    EXPECT_EQ(app().OpenDialog("Gui VUZEZ EDIR ERROR"), nullptr);

    // Here the argument is the ink paid: 4 ink bring 8, so 1 becomes 9, and the 6 ink that remain
    // are too few for the 7 asked next.
    EXPECT_TRUE(record->ConverInkToVuzezEdir(4));
    EXPECT_EQ(record->Ink(), 6);
    EXPECT_EQ(record->VuzezEdir(), 9);
    EXPECT_FALSE(record->ConverInkToVuzezEdir(7));
    EXPECT_EQ(record->VuzezEdir(), 9);
}

TEST_F(UserDataCurrencyTest, AccessoryTokens) {
    // Zero and negative gifts are ignored without a save, unlike the two currencies, where a
    // negative amount throws and zero still saves.
    record->GiveAccessoryTokens(0);
    record->GiveAccessoryTokens(-4);
    EXPECT_EQ(record->AccessoryTokens(), 0);
    EXPECT_FALSE(SaveQueued());
    record->GiveAccessoryTokens(3);
    EXPECT_EQ(record->AccessoryTokens(), 3);
    EXPECT_TRUE(SaveQueued());
    Clear();
    record->ResetAccessoryTokens();
    EXPECT_EQ(record->AccessoryTokens(), 0);
    EXPECT_TRUE(SaveQueued());
}

TEST_F(UserDataCurrencyTest, SpendingRunsTheDividendsOffer) {
    app().SetUserData(record);
    auto offers = std::make_shared<SpecialOffersManager>();
    // The first step is reached at exactly 100: spending 60 leaves the offer locked, and 40 more
    // makes 60 + 40 = 100 and unlocks it. The step then goes to 1 and the buffer of spent amounts
    // returns to 0.
    app().AppData()->Store->DividendsSteps = {100, 300};
    app().SpecialOffersManager = offers;

    record->SetVuzezEdir(1000);
    record->SpendVuzezEdir(60, VuzezEdirSpendType::ABILITIES, "MAGNET", false);
    EXPECT_FALSE(record->HasUnlockedIAPOffer(SpecialOffersManager::DIVIDENDS_ID));
    record->SpendVuzezEdir(40, VuzezEdirSpendType::ABILITIES, "MAGNET", false);
    EXPECT_TRUE(record->HasUnlockedIAPOffer(SpecialOffersManager::DIVIDENDS_ID));
    EXPECT_EQ(record->GetUnseenIAPOffers(), std::vector<std::string>{SpecialOffersManager::DIVIDENDS_ID});
    EXPECT_EQ(record->DividendsStep(), 1);
    EXPECT_EQ(record->Stats->AmountSpentOnAbilitiesBuffer, 0);
    // The app holds its own reference to the manager, so it is removed here instead of outliving
    // the test body.
    app().SpecialOffersManager = nullptr;
}

}  // namespace
}  // namespace kvo::zeph::test
