/*
 * Checks how a UserData record looks up, starts, advances, cancels and writes out its in-app
 * purchase attempts. A look-up gives back the product's open attempt or appends a blank one, a
 * start fills in product and sale flags, and later calls move the same shared object to its next
 * state. Tests call Clear before the step they examine, so that SaveQueued answers for that step
 * alone, and they fix the clock with SetNow so that start and end times can be compared exactly.
 * The record, the clock and the captured events come from the shared fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/date_time.hpp"
#include "platform/services/store_types.hpp"
#include "player/data/user_data.hpp"
#include "player/data/user_iap_transaction_vo.hpp"
#include "tests/game/player/data/user_data_test_fixture.hpp"
#include "ui/store/iap_store_item_vo.hpp"
#include "util/date_time_util.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::DateTime;
using State = UserIAPTransactionState;
using TransactionPtr = std::shared_ptr<UserIAPTransactionVO>;

// Fills just the fields that a started attempt copies, so a test that cares only about the product
// id can leave price and currency at their defaults.
platform::services::Product MakeProduct(const std::string& id, const std::string& price = "$0.99",
                                        const std::string& currency = "USD") {
    platform::services::Product product;
    product.definition.id = id;
    product.metadata.localizedPriceString = price;
    product.metadata.isoCurrencyCode = currency;
    return product;
}

// The three flags are positional: MakeItem(true, false, true) is an item on Vuzez Edir sale and
// special offer but not on price sale.
std::shared_ptr<IAPStoreItemVO> MakeItem(bool vuzezEdirSale, bool priceSale, bool specialOffer) {
    auto item = std::make_shared<IAPStoreItemVO>();
    item->IsVuzezEdirSale = vuzezEdirSale;
    item->IsPriceSale = priceSale;
    item->IsSpecialOffer = specialOffer;
    return item;
}

// The "IAPTransactions" list as the record writes it.
std::string ListJSON(UserData& data) {
    const std::string text = data.ToJSON();
    const std::string head = R"("IAPTransactions":)";
    const size_t begin = text.find(head);
    // The writer puts HasPreGameBoost directly after the list, so the text between the two keys is
    // the list's value. A member written between them would end up in the result, so this key has
    // to follow any change of the writer's order.
    const size_t end = text.find(R"(,"HasPreGameBoost")");
    // A missing or misplaced key gives an empty string, which then fails the comparison with the
    // expected text, and it keeps the unsigned length below from wrapping.
    if (begin == std::string::npos || end == std::string::npos || end < begin) return "";
    return text.substr(begin + head.size(), end - begin - head.size());
}

class UserDataIAPTest : public UserDataTest {
protected:
    const platform::services::Product pack = MakeProduct("iap_pack");
};

// Each row starts one attempt and drives it through its steps. After a step the test checks the
// save, the state, the times, the place in the list and what the next look-up for the product
// returns.
TEST_F(UserDataIAPTest, LifeCycleTable) {
    enum class Op { FAIL, CANCEL, PURCHASE, VALIDATE, AWARD };
    struct Step {
        Op op;
        State expectState;
        bool expectOpen;  // the product's next look-up gives this attempt back
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"fail purchase", {{Op::FAIL, State::FAIL_PURCHASE, false}}},
        {"fail validation", {{Op::FAIL, State::FAIL_VALIDATION, false}}},
        {"cancel", {{Op::CANCEL, State::CANCELLED, false}}},
        {"purchase then award",
         {{Op::PURCHASE, State::PURCHASE_COMPLETED, true}, {Op::AWARD, State::PURCHASE_AWARDED, false}}},
        {"validate then award",
         {{Op::VALIDATE, State::PURCHASE_VALIDATED, true}, {Op::AWARD, State::PURCHASE_AWARDED, false}}},
        {"purchase then fail validation",
         {{Op::PURCHASE, State::PURCHASE_COMPLETED, true}, {Op::FAIL, State::FAIL_VALIDATION, false}}},
    };
    const DateTime start = Utc(2025, 3, 10, 12, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each row keeps attempts of earlier rows out of the look-up and the list
        // sizes.
        record = std::make_shared<UserData>();
        SetNow(start);
        Clear();
        TransactionPtr vo = record->GetOrCreateIAPTransaction(pack);
        ASSERT_TRUE(vo);
        // Appending a blank attempt queues no save; the start that follows does.
        EXPECT_FALSE(SaveQueued());
        record->StartIAPTransaction(vo, MakeItem(true, false, true), pack);
        EXPECT_TRUE(SaveQueued());
        EXPECT_EQ(vo->State, State::STARTED);
        EXPECT_EQ(vo->StartDateUTC, start);
        // A default DateTime means that the attempt has not ended yet.
        EXPECT_EQ(vo->EndDateUTC, DateTime());
        // A started attempt is open, so asking again for the same product gives back the same
        // object instead of a second one.
        EXPECT_EQ(record->GetOrCreateIAPTransaction(pack), vo);

        int minute = 0;
        for (const Step& step : c.steps) {
            // Steps fall at 12:01, 12:02 and so on, so an end time can be told apart from the
            // 12:00 start and from the end time of the step before.
            const DateTime now = Utc(2025, 3, 10, 12, ++minute);
            SetNow(now);
            Clear();
            // FailIAPTransaction takes the resulting state from its caller, so the expected state
            // of a FAIL row also serves as the argument.
            const State failState = step.expectState;
            switch (step.op) {
                case Op::FAIL:
                    record->FailIAPTransaction(vo, failState, "declined");
                    break;
                case Op::CANCEL:
                    record->CancelIAPTransaction(vo);
                    break;
                case Op::PURCHASE:
                    record->CompleteIAPTransactionPurchase(vo, "receipt-1", "T-1");
                    break;
                case Op::VALIDATE:
                    record->CompleteIAPTransactionValidated(vo);
                    break;
                case Op::AWARD:
                    record->CompleteIAPTransactionAwarded(vo, 1200);
                    break;
            }
            EXPECT_TRUE(SaveQueued());
            EXPECT_EQ(vo->State, step.expectState);
            // No later step may move the start time.
            EXPECT_EQ(vo->StartDateUTC, start);
            // Cancelling leaves the end time alone; every other step stamps it.
            EXPECT_EQ(vo->EndDateUTC, step.op == Op::CANCEL ? DateTime() : now);
            if (step.op == Op::FAIL) {
                EXPECT_EQ(vo->FailureReason, std::optional<std::string>("declined"));
            }
            if (step.op == Op::PURCHASE) {
                EXPECT_EQ(vo->Receipt, std::optional<std::string>("receipt-1"));
                EXPECT_EQ(vo->TransactionID, std::optional<std::string>("T-1"));
            }
            if (step.op == Op::AWARD) {
                EXPECT_EQ(vo->VuzezEdirAwarded, 1200);
            }

            const auto& list = record->IAPTransactions();
            const bool inList = std::find(list.begin(), list.end(), vo) != list.end();
            // Failed and awarded attempts stay in the list although they are closed; only
            // cancelling takes the attempt out.
            EXPECT_EQ(inList, step.op != Op::CANCEL);
            // The size is read before the look-up because list is a reference to the record's own
            // vector, which the look-up may extend.
            const size_t before = list.size();
            TransactionPtr next = record->GetOrCreateIAPTransaction(pack);
            EXPECT_EQ(next == vo, step.expectOpen);
            if (!step.expectOpen) {
                // A fresh attempt was appended; drop it so that later steps see the same list.
                EXPECT_EQ(record->IAPTransactions().size(), before + 1);
                // The look-up does not copy the product's id into a new attempt; that happens at
                // the start.
                EXPECT_EQ(next->DefinitionID, std::nullopt);
                record->IAPTransactions().pop_back();
            }
        }
        // The sale flags and product fields set at the start survive every later step.
        EXPECT_EQ(vo->DefinitionID, std::optional<std::string>("iap_pack"));
        EXPECT_TRUE(vo->WasVuzezEdirSale);
        EXPECT_FALSE(vo->WasPriceSale);
        EXPECT_TRUE(vo->WasSpecialOffer);
    }
}

// Runs the start repeatedly on one attempt. The row without a store item comes after the row with
// all flags set, so it passes only if a null item clears the flags rather than leaving them alone.
TEST_F(UserDataIAPTest, StartStoresProductAndSaleFlags) {
    struct Case {
        const char* name;
        std::shared_ptr<IAPStoreItemVO> item;
        bool vuzezEdirSale, priceSale, specialOffer;
    };
    const Case cases[] = {
        {"no sale", MakeItem(false, false, false), false, false, false},
        {"vuzez edir sale", MakeItem(true, false, false), true, false, false},
        {"price sale", MakeItem(false, true, false), false, true, false},
        {"special offer", MakeItem(false, false, true), false, false, true},
        {"all", MakeItem(true, true, true), true, true, true},
        {"no store item", nullptr, false, false, false},
    };
    const auto euro = MakeProduct("iap_bundle", "4,99 \xe2\x82\xac", "EUR");
    // A reused attempt: the flags of an earlier start are overwritten each time.
    auto vo = record->GetOrCreateIAPTransaction(euro);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        record->StartIAPTransaction(vo, c.item, euro);
        EXPECT_TRUE(SaveQueued());
        EXPECT_EQ(vo->DefinitionID, std::optional<std::string>("iap_bundle"));
        EXPECT_EQ(vo->ISOCurrencyCode, std::optional<std::string>("EUR"));
        EXPECT_EQ(vo->LocalizedPriceString, std::optional<std::string>("4,99 \xe2\x82\xac"));
        EXPECT_EQ(vo->WasVuzezEdirSale, c.vuzezEdirSale);
        EXPECT_EQ(vo->WasPriceSale, c.priceSale);
        EXPECT_EQ(vo->WasSpecialOffer, c.specialOffer);
    }
    // Each start reused the attempt in place, so the list never grew beyond one entry.
    EXPECT_EQ(record->IAPTransactions().size(), 1u);
    EXPECT_TRUE(events.empty());
}

// Covers which states count as open, and that the look-up passes over null entries and attempts of
// other products.
TEST_F(UserDataIAPTest, LookUpFindsFirstOpenAttemptOfTheProduct) {
    struct Case {
        State state;
        bool open;
    };
    const Case cases[] = {
        {State::STARTED, true},
        {State::FAIL_PURCHASE, false},
        {State::FAIL_VALIDATION, false},
        {State::CANCELLED, false},
        {State::PURCHASE_COMPLETED, true},
        {State::PURCHASE_VALIDATED, true},
        {State::PURCHASE_AWARDED, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        record = std::make_shared<UserData>();
        // A reference to the record's own list, so the assignment below replaces the record's
        // attempts and later sizes include what the look-up appends.
        auto& list = record->IAPTransactions();
        auto other = std::make_shared<UserIAPTransactionVO>();
        other->DefinitionID = "iap_other";
        auto mine = std::make_shared<UserIAPTransactionVO>();
        mine->DefinitionID = "iap_pack";
        mine->State = c.state;
        list = {nullptr, other, mine};
        Clear();
        TransactionPtr found = record->GetOrCreateIAPTransaction(pack);
        EXPECT_FALSE(SaveQueued());
        EXPECT_EQ(found == mine, c.open);
        // The list begins with three entries: an open attempt is returned and leaves it at 3,
        // while a closed one makes the look-up append a fourth.
        EXPECT_EQ(list.size(), c.open ? 3u : 4u);
        if (!c.open) {
            EXPECT_EQ(list.back(), found);
        }
    }

    // Several open attempts of one product: the first is taken, the others stay.
    record = std::make_shared<UserData>();
    auto first = record->GetOrCreateIAPTransaction(pack);
    // The id is set by hand because no start has run; without it the look-up would not match this
    // attempt to the product.
    first->DefinitionID = "iap_pack";
    first->State = State::PURCHASE_COMPLETED;
    auto second = std::make_shared<UserIAPTransactionVO>();
    second->DefinitionID = "iap_pack";
    record->IAPTransactions().push_back(second);
    EXPECT_EQ(record->GetOrCreateIAPTransaction(pack), first);
    EXPECT_EQ(record->IAPTransactions().size(), 2u);

    // Without a product every look-up appends a new attempt.
    auto a = record->GetOrCreateIAPTransaction(nullptr);
    // The attempt made just before has no product id either, yet it is not reused.
    auto b = record->GetOrCreateIAPTransaction(nullptr);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // The two attempts of the product plus the two made without one.
    EXPECT_EQ(record->IAPTransactions().size(), 4u);
}

// Two started attempts of different products show that removal goes by the attempt passed in and
// not by clearing the list.
TEST_F(UserDataIAPTest, CancelRemovesOnlyThatAttempt) {
    auto kept = record->GetOrCreateIAPTransaction(MakeProduct("iap_a"));
    record->StartIAPTransaction(kept, nullptr, MakeProduct("iap_a"));
    auto cancelled = record->GetOrCreateIAPTransaction(pack);
    record->StartIAPTransaction(cancelled, nullptr, pack);
    Clear();
    record->CancelIAPTransaction(cancelled);
    EXPECT_TRUE(SaveQueued());
    ASSERT_EQ(record->IAPTransactions().size(), 1u);
    EXPECT_EQ(record->IAPTransactions()[0], kept);

    // An attempt no longer (or never) in the list is still marked, and the list is untouched.
    auto stray = std::make_shared<UserIAPTransactionVO>();
    record->CancelIAPTransaction(stray);
    EXPECT_EQ(stray->State, State::CANCELLED);
    EXPECT_EQ(record->IAPTransactions().size(), 1u);
}

// Each call must accept a null attempt and return without queuing a save or adding an entry.
TEST_F(UserDataIAPTest, NullAttemptIsRefusedWithoutSave) {
    Clear();
    const TransactionPtr none;
    record->StartIAPTransaction(none, MakeItem(true, true, true), pack);
    record->FailIAPTransaction(none, State::FAIL_PURCHASE, "x");
    record->CancelIAPTransaction(none);
    record->CompleteIAPTransactionPurchase(none, "r", "t");
    record->CompleteIAPTransactionValidated(none);
    record->CompleteIAPTransactionAwarded(none, 5);
    EXPECT_FALSE(SaveQueued());
    EXPECT_TRUE(record->IAPTransactions().empty());
}

// Compares the written list with exact text, then reads the whole record back and writes it again.
TEST_F(UserDataIAPTest, ListJSONAndRoundTrip) {
    SetNow(Utc(2025, 3, 10, 12, 0));
    auto open = record->GetOrCreateIAPTransaction(pack);
    record->StartIAPTransaction(open, MakeItem(false, true, false), pack);

    const auto bundle = MakeProduct("iap_bundle", "$4.99");
    auto done = record->GetOrCreateIAPTransaction(bundle);
    record->StartIAPTransaction(done, MakeItem(true, false, true), bundle);
    SetNow(Utc(2025, 3, 10, 12, 1));
    record->CompleteIAPTransactionPurchase(done, "receipt", "T-9");
    SetNow(Utc(2025, 3, 10, 12, 2));
    // The award overwrites the end time stamped by the purchase a minute earlier, so the text
    // holds 1741608120, which is the 12:00 start of 1741608000 plus 120 seconds.
    record->CompleteIAPTransactionAwarded(done, 500);

    const std::string expected =
        R"([{"TransactionID":null,"DefinitionID":"iap_pack","LocalizedPriceString":"$0.99",)"
        R"("ISOCurrencyCode":"USD","WasVuzezEdirSale":false,"WasPriceSale":true,"WasSpecialOffer":false,)"
        R"("VuzezEdirAwarded":0,"State":"STARTED","FailureReason":null,"Receipt":null,)"
        R"("StartDateUTC":1741608000,"EndDateUTC":-62135596800},)"
        R"({"TransactionID":"T-9","DefinitionID":"iap_bundle","LocalizedPriceString":"$4.99",)"
        R"("ISOCurrencyCode":"USD","WasVuzezEdirSale":true,"WasPriceSale":false,"WasSpecialOffer":true,)"
        R"("VuzezEdirAwarded":500,"State":"PURCHASE_AWARDED","FailureReason":null,"Receipt":"receipt",)"
        R"("StartDateUTC":1741608000,"EndDateUTC":1741608120}])";
    // Times are written as Unix seconds. The open attempt's unset end time comes out as
    // -62135596800, the start of year 1.
    EXPECT_EQ(ListJSON(*record), expected);

    auto decoded = UserData::FromJSON(record->ToJSON(), false);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->IAPTransactions().size(), 2u);
    auto readOpen = decoded->IAPTransactions()[0];
    EXPECT_EQ(readOpen->StartDateUTC, Utc(2025, 3, 10, 12, 0));
    // The unset end time must come back as unset, not as a real date.
    EXPECT_EQ(readOpen->EndDateUTC, DateTime());
    EXPECT_EQ(decoded->IAPTransactions()[1]->EndDateUTC, Utc(2025, 3, 10, 12, 2));
    // The open attempt read back is still found for its product.
    EXPECT_EQ(decoded->GetOrCreateIAPTransaction(pack), readOpen);
    // Written after the look-up, so equal text also shows that the look-up appended nothing.
    EXPECT_EQ(ListJSON(*decoded), expected);
}

}  // namespace
}  // namespace kvo::zeph::test
