/*
 * Runs the energy widget against a frozen clock and a player record with a chosen number of
 * tickets and charge start. A test sets the record first and then creates the widget, which shows
 * icons, the ticket count and a countdown to the next ticket. Other tests cover hiding and showing
 * it, starting without player data, its info button and the countdown text by itself. The expected
 * values rest on a charge of 20 minutes and a maximum of 6 tickets.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/zeph_application.hpp"
#include "platform/base/date_time.hpp"
#include "platform/core/templates.hpp"
#include "tests/game/ui/widgets/widget_test_fixture.hpp"
#include "ui/menu/energy_widget.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::DateTime;
using platform::base::TimeSpan;

class EnergyWidgetTest : public WidgetTest {
protected:
    // A failed ASSERT in the base SetUp only leaves that function, hence the check before the
    // clock is touched. With the time frozen, the countdown moves by advanceUtc alone and its text
    // can be compared to the second.
    void SetUp() override {
        WidgetTest::SetUp();
        if (HasFatalFailure()) return;
        clock().setUtc(DateTime::fromUnixSeconds(1'800'000'000));
        clock().freezeUtc(true);
    }
    // Tickets held and how long the charging one has charged already.
    void Hold(int tickets, TimeSpan charged = TimeSpan()) {
        // The record's first reads settle its forced values.
        record->EnergyAmount();
        record->EnergyChargeStart();
        record->SetEnergyAmount(tickets);
        record->ResetEnergyCooldown();
        // The start is set back from the present server time: 12:55 already charged leaves 20:00 -
        // 12:55 = 07:05. It comes last, so the amount and the cooldown reset cannot have the final
        // word on it.
        record->SetEnergyChargeStart(app().ServerTimeUTC() - charged);
    }
    // The step gives the new widget a frame to fill itself, so Hold has to come first if a test
    // expects its values.
    EnergyWidget* Make() {
        platform::Object* object =
            engine().templates().instantiate(EnergyWidget::TEMPLATE_ID, &canvas->transform());
        step();
        return object->get<EnergyWidget>();
    }
    std::string Path(EnergyWidget* widget, const std::string& child) {
        return widget->object().path() + "/" + child;
    }
    int ActiveIcons(EnergyWidget* widget) {
        int active = 0;
        for (const auto& icon : widget->energyIcons) active += icon->activeSelf() ? 1 : 0;
        return active;
    }
};

// chargedSeconds is the time already charged, while countdownText is the time left. The text is
// compared only when countdown is true, so the full case leaves it empty.
struct HeldCase {
    const char* name;
    int tickets;
    int chargedSeconds;
    bool depleted;
    bool countdown;
    const char* countdownText;
};

class EnergyWidgetHeldTest : public EnergyWidgetTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(EnergyWidgetHeldTest, ShowsOneIconPerTicketAndTheCountdownBelowTheMaximum) {
    const HeldCase& c = GetParam();
    Hold(c.tickets, TimeSpan::fromSeconds(c.chargedSeconds));
    EnergyWidget* widget = Make();
    EXPECT_EQ(ActiveIcons(widget), c.tickets);
    EXPECT_EQ(widget->depletedEnergyIcon->activeSelf(), c.depleted);
    EXPECT_EQ(ui().text(Path(widget, "EnergyText")), std::to_string(c.tickets));
    EXPECT_EQ(widget->cooldownParent->activeSelf(), c.countdown);
    if (c.countdown) {
        EXPECT_EQ(ui().text(Path(widget, "CooldownParent/CooldownText")), c.countdownText);
    }
}

INSTANTIATE_TEST_SUITE_P(Tickets, EnergyWidgetHeldTest,
                         ::testing::Values(HeldCase{"None", 0, 0, true, true, "20:00"},
                                           HeldCase{"Some", 3, 12 * 60 + 55, false, true, "07:05"},
                                           HeldCase{"Full", 6, 0, false, false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnergyWidgetTest, CountdownRunsOnAndAChargedTicketIsCountedWithinASecond) {
    // 19:57 of 20:00 has passed, so three seconds are left.
    Hold(2, TimeSpan::fromMinutes(19) + TimeSpan::fromSeconds(57));
    EnergyWidget* widget = Make();
    EXPECT_EQ(ui().text(Path(widget, "CooldownParent/CooldownText")), "00:03");

    clock().advanceUtc(TimeSpan::fromSeconds(2));
    // A little over a second of frames gives the widget time to notice the moved clock.
    stepSeconds(1.05);
    EXPECT_EQ(ui().text(Path(widget, "CooldownParent/CooldownText")), "00:01");
    EXPECT_EQ(ActiveIcons(widget), 2);

    // The charge now stands at 19:57 + 4 s = 20:01, one second past its end: a third ticket is
    // counted and 20:00 - 0:01 = 19:59 is left for the next.
    clock().advanceUtc(TimeSpan::fromSeconds(2));
    stepSeconds(1.05);
    EXPECT_EQ(record->EnergyAmount(), 3);
    EXPECT_EQ(ActiveIcons(widget), 3);
    EXPECT_EQ(ui().text(Path(widget, "EnergyText")), "3");
    // The next ticket keeps the second that passed beyond the charge.
    EXPECT_EQ(ui().text(Path(widget, "CooldownParent/CooldownText")), "19:59");
}

TEST_F(EnergyWidgetTest, FullTicketsStillTickAndShowNoCountdown) {
    Hold(6);
    EnergyWidget* widget = Make();
    // 45 minutes would be worth two more tickets at 20 minutes each, but at the maximum of six the
    // amount stays put.
    clock().advanceUtc(TimeSpan::fromMinutes(45));
    stepSeconds(1.05);
    EXPECT_EQ(record->EnergyAmount(), 6);
    EXPECT_FALSE(widget->cooldownParent->activeSelf());
    EXPECT_EQ(ActiveIcons(widget), 6);
}

TEST_F(EnergyWidgetTest, ShownAgainItCatchesUpAndListensAgain) {
    Hold(3);
    EnergyWidget* widget = Make();
    widget->object().setActive(false);
    // Changed while the widget is hidden. No frame is stepped after showing it, so the icons must
    // be refreshed by the activation itself.
    record->SetEnergyAmount(1);
    widget->object().setActive(true);
    EXPECT_EQ(ActiveIcons(widget), 1);
    // Again without a step: the text has to follow the record's change at once, which needs the
    // listener back in place.
    record->SetEnergyAmount(2);
    EXPECT_EQ(ui().text(Path(widget, "EnergyText")), "2");
    ASSERT_TRUE(ui().click(Path(widget, "InfoButton")));
    EXPECT_TRUE(stepUntil([&] { return app().NoVuzezEdirController() != nullptr; }, 120, "tickets dialog"));
}

// A widget shown before the player's data is loaded.
class EnergyWidgetBeforeDataTest : public ZephAppTest {};

TEST_F(EnergyWidgetBeforeDataTest, KeepsItsTemplateStateUntilThePlayersDataExists) {
    ASSERT_FALSE(app().UserDataIsInitialized());
    platform::Object* object = engine().templates().instantiate(EnergyWidget::TEMPLATE_ID);
    auto* widget = object->get<EnergyWidget>();
    // Three frames without a record must leave the template's values alone: an empty text and the
    // depleted icon on.
    step(3);
    EXPECT_EQ(widget->energyText->text(), "");
    EXPECT_TRUE(widget->depletedEnergyIcon->activeSelf());

    auto record = std::make_shared<UserData>();
    record->EnergyAmount();
    record->SetEnergyAmount(1);
    app().SetUserData(record);
    step();
    EXPECT_EQ(widget->energyText->text(), "1");
    EXPECT_FALSE(widget->depletedEnergyIcon->activeSelf());
    int active = 0;
    for (const auto& icon : widget->energyIcons) active += icon->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
}

TEST_F(EnergyWidgetTest, InfoButtonOpensTheTicketsDialog) {
    Hold(4);
    EnergyWidget* widget = Make();
    ASSERT_TRUE(ui().click(Path(widget, "InfoButton")));
    EXPECT_TRUE(stepUntil([&] { return app().NoVuzezEdirController() != nullptr; }, 120, "tickets dialog"));
}

struct CountdownCase {
    const char* name;
    int64_t chargedSeconds;
    const char* text;
};

class EnergyCountdownFormatTest : public ::testing::TestWithParam<CountdownCase> {};

// FormatCountdown is handed both times, so no widget or app is needed. 1203 s charged is 3 s past
// the 1200 s charge and still gives 00:00 instead of a negative time.
TEST_P(EnergyCountdownFormatTest, ShowsMinutesAndSecondsLeftAndNeverCountsUp) {
    const DateTime now = DateTime::fromUnixSeconds(1'800'000'000);
    EXPECT_EQ(
        EnergyWidget::FormatCountdown(now - TimeSpan::fromSeconds(double(GetParam().chargedSeconds)), now),
        GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Remaining, EnergyCountdownFormatTest,
                         ::testing::Values(CountdownCase{"JustStarted", 0, "20:00"},
                                           CountdownCase{"Partial", 12 * 60 + 55, "07:05"},
                                           CountdownCase{"Due", 20 * 60, "00:00"},
                                           CountdownCase{"Overdue", 20 * 60 + 3, "00:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvo::zeph::test
