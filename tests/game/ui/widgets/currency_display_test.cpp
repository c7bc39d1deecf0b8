/*
 * Tests of counters that show a balance from the user record as grouped digits, where a gain
 * counts up over a second and a loss appears at once. A test stores a balance, builds a counter
 * through the shared helper, then changes the record and dispatches a binding, which is what makes
 * the counter react. Simulated time is then stepped and the label text read back. The last tests
 * look at the same counters inside the generic error dialog and at a plain title and value row.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/dialogs/error_generic_content.hpp"
#include "app/dialogs/error_generic_controller.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "framework/data/binding_helper.hpp"
#include "platform/ui/text.hpp"
#include "tests/game/ui/widgets/widget_test_fixture.hpp"
#include "ui/widgets/stat_control.hpp"
#include "ui/widgets/user_ink_display.hpp"
#include "ui/widgets/user_vuzez_edir_display.hpp"

namespace kvo::zeph::test {
namespace {

class CurrencyDisplayTest : public WidgetTest {
protected:
    // The object stays inactive until the prefix and suffix are set, because activation paints the
    // balance that is already in the record. Store the starting balance before calling this. Each
    // call replaces `label`, so Shown() reads the newest counter.
    template <typename Display>
    Display* Make(const std::string& prefix = "", const std::string& suffix = "") {
        platform::Object* object = UIObject("Counter");
        object->setActive(false);
        label = object->add<platform::ui::Text>();
        Display* display = object->add<Display>();
        display->m_Prefix = prefix;
        display->m_Suffix = suffix;
        object->setActive(true);
        return display;
    }
    // Stores first and dispatches second: the dispatch carries just the binding's id, so a
    // listener has to find the new balance in the record already.
    void SetInk(int64_t ink) {
        record->SetInk(ink);
        record->Bindings()->Dispatch(UserData::BINDING_INK);
    }
    std::string Shown() const { return label->text(); }

    platform::ui::Text* label = nullptr;
};

TEST_F(CurrencyDisplayTest, GainRollsOverOneSecondAndALossShowsAtOnce) {
    record->SetInk(1000);
    auto* display = Make<UserInkDisplay>();
    EXPECT_EQ(Shown(), "1,000");

    SetInk(1500);
    // The gain changes nothing until time is stepped, so the label still holds the old amount
    // here.
    EXPECT_EQ(Shown(), "1,000");
    stepSeconds(0.2);
    // Out-cubic at 0.2 gives 1 - 0.8^3 = 0.488, and 0.488 of the 500 gained is 244. Out-quad would
    // give 1 - 0.8^2 = 0.36, or 180. The check below cuts out the comma at index 1 before parsing,
    // which suits four-digit amounts.
    const std::string early = Shown();
    EXPECT_NE(early, "1,000");
    // Out-cubic: 1,244 after a fifth of the time (out-quad would give 1,180).
    EXPECT_GT(std::stoi(early.substr(0, 1) + early.substr(2)), 1200);
    // Brings the total to 1.05 seconds, just past the end of the roll.
    stepSeconds(0.85);
    EXPECT_EQ(Shown(), "1,500");
    EXPECT_EQ(display->PreviousInk(), 1500);

    SetInk(900);
    EXPECT_EQ(Shown(), "900");
    stepSeconds(1.1);
    EXPECT_EQ(Shown(), "900");
}

TEST_F(CurrencyDisplayTest, SecondGainJumpsToTheFirstTargetAndRollsOnFromThere) {
    record->SetInk(100);
    auto* display = Make<UserInkDisplay>();
    SetInk(200);
    stepSeconds(0.3);
    // Arrives while the roll from 100 to 200 is still under way. That roll is cut short at its
    // target, so the new one starts from 200 and not from the partial amount on screen.
    SetInk(1000);
    EXPECT_EQ(Shown(), "200");
    EXPECT_EQ(display->PreviousInk(), 200);
    EXPECT_EQ(display->TargetInk(), 1000);
    stepSeconds(1.1);
    EXPECT_EQ(Shown(), "1,000");
}

TEST_F(CurrencyDisplayTest, AmountsBeyondAFloatEndOnTheirExactText) {
    struct Case {
        int64_t from, to;
        const char* shown;
    };
    // 16,777,217 is 2^24 + 1, the first whole number a float cannot hold, so a roll that ended on
    // its float value would show 16,777,216. The second case ends on the largest int64_t.
    const Case cases[] = {
        {16'777'216, 16'777'217, "16,777,217"},
        {0, 9'223'372'036'854'775'807, "9,223,372,036,854,775,807"},
        {5, 5, "5"},  // the same amount rolls without a change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        record->SetInk(c.from);
        Make<UserInkDisplay>();
        SetInk(c.to);
        stepSeconds(1.1);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(CurrencyDisplayTest, VuzezEdirCounterFollowsOnlyItsOwnBindingWithPrefixAndSuffix) {
    record->SetVuzezEdir(1234);
    Make<UserVuzezEdirDisplay>("x", " VE");
    EXPECT_EQ(Shown(), "x1,234 VE");
    record->SetVuzezEdir(2000);
    // The record already holds 2,000, but a dispatch of the other binding must not make this
    // counter read it.
    record->Bindings()->Dispatch(UserData::BINDING_INK);
    stepSeconds(1.1);
    EXPECT_EQ(Shown(), "x1,234 VE");
    record->Bindings()->Dispatch(UserData::BINDING_VUZEZ_EDIR);
    stepSeconds(1.1);
    EXPECT_EQ(Shown(), "x2,000 VE");
}

TEST_F(CurrencyDisplayTest, DestroyedCounterLetsGoOfTheRecord) {
    record->SetInk(10);
    auto* display = Make<UserInkDisplay>();
    // Counted after the counter has subscribed, so a drop of exactly one below shows that it
    // removed its own subscription.
    const size_t bound = record->Bindings()->OnPropertyChanged.count();
    // Leaves a roll running when the object is destroyed. The later gain and the stepped second
    // would reach the dead counter if its subscription or its roll had survived.
    SetInk(20);
    platform::destroy(&display->object());
    EXPECT_EQ(record->Bindings()->OnPropertyChanged.count(), bound - 1);
    SetInk(30);
    stepSeconds(1.1);
}

TEST_F(CurrencyDisplayTest, GenericDialogCountersShowTheBalancesAndRollOnAGain) {
    record->SetInk(2500);
    record->SetVuzezEdir(40);
    auto vo = std::make_shared<ErrorGenericDataVO>();
    vo->Header = "Funds";
    vo->ShouldShowUserInkDisplay = true;
    vo->ShouldShowUserVuzezEdirDisplay = true;
    auto dialog = app().ShowGenericError(vo, ZEPHApplication::DEFAULT_DIALOG_GROUP);
    ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "dialog interactive"));
    auto* content = dialog->GetContent<ErrorGenericContent>();
    // Asserted rather than expected because the pointer is dereferenced right below.
    ASSERT_NE(content, nullptr);
    const std::string ink = content->UserInkDisplay->path();
    const std::string vuzezEdir = content->UserVuzezEdirDisplay->path();
    EXPECT_EQ(ui().text(ink), "2,500");
    EXPECT_EQ(ui().text(vuzezEdir), "40");

    SetInk(3000);
    // Out-cubic at 0.3 is 1 - 0.7^3 = 0.657, which puts the counter near 2,828, clear of both the
    // old and the new balance.
    stepSeconds(0.3);
    EXPECT_NE(ui().text(ink), "2,500");
    EXPECT_NE(ui().text(ink), "3,000");
    stepSeconds(0.8);
    EXPECT_EQ(ui().text(ink), "3,000");
}

TEST_F(CurrencyDisplayTest, StatRowShowsItsTitleAndValue) {
    platform::Object* object = UIObject("Stat");
    StatControl* stat = object->add<StatControl>();
    stat->m_TitleText = UIObject("Title", object)->add<platform::ui::Text>();
    stat->m_ValueText = UIObject("Value", object)->add<platform::ui::Text>();
    // The value is passed as finished text and shown unchanged, so grouping the digits is up to
    // the caller.
    stat->Init("Distance", "1,234");
    EXPECT_EQ(stat->m_TitleText->text(), "Distance");
    EXPECT_EQ(stat->m_ValueText->text(), "1,234");
}

}  // namespace
}  // namespace kvo::zeph::test
