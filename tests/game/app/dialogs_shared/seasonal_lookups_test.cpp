/*
 * Checks when seasonal events are open and what the application looks up from the open ones. A
 * single event's IsActive reports both its state and the time of its next change; the application
 * gathers these into a cached list of open events and keeps it until the earliest change.
 * Templates, sprites and offerings are then taken from that list. The tests move the platform
 * clock to reach a given moment, so the clock has to be set before a lookup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.hpp"
#include "platform/render/sprite.hpp"
#include "tests/game/app/zeph_app_test.hpp"
#include "util/seasonal_event.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::DateTime;
using platform::base::DateTimeKind;

DateTime Utc(int y, int mo, int d, int h, int mi = 0) {
    return DateTime(y, mo, d, h, mi, 0, 0, DateTimeKind::Utc);
}

// The window's start comes first and then its end, each as month, day and UTC hour without a year.
// An end earlier in the year than the start makes a window that runs over the year end.
std::shared_ptr<SeasonalEvent> Event(const std::string& id, int32_t priority, int sm, int sd, int sh, int em,
                                     int ed, int eh) {
    auto event = std::make_shared<SeasonalEvent>();
    event->_id = id;
    event->_priority = priority;
    event->_startMonth = sm;
    event->_startDay = sd;
    event->_startHourUTC = sh;
    event->_endMonth = em;
    event->_endDay = ed;
    event->_endHourUTC = eh;
    return event;
}

// Each call makes a separate object, so the tests can tell by pointer which event a sprite came
// from.
std::shared_ptr<platform::render::Sprite> MakeSprite() {
    return std::make_shared<platform::render::Sprite>(nullptr, platform::Rect(), platform::Vec2(0.5f),
                                                      100.0f);
}

class SeasonalLookupsTest : public ZephAppTest {
protected:
    void SetNow(DateTime utc) { platform::ClockControl(platform::clock()).setUtc(utc); }
    // Fetching the list also rebuilds it once it has expired, so a test calls this after moving
    // the clock.
    std::vector<std::string> ActiveIds() {
        std::vector<std::string> ids;
        for (const auto& event : app().GetActiveSeasonalEvents()) ids.push_back(event->ID());
        return ids;
    }
};

// The start belongs to the window and the end does not: Halloween is open from 1 October 00:00 and
// already closed at 1 November 00:00.
TEST_F(SeasonalLookupsTest, WindowsWithinAYearAndOverTheYearEnd) {
    auto halloween = Event("Halloween", 0, 10, 1, 0, 11, 1, 0);
    auto winter = Event("Winter", 0, 12, 20, 12, 1, 5, 12);
    struct Case {
        const char* name;
        std::shared_ptr<SeasonalEvent> event;
        DateTime now;
        bool active;
        DateTime next;
    };
    // While open, the next change is the end. Before the opening it is the coming start, and just
    // after the close it is the start already past: Winter closed on 5 January 2025 at 12:00 still
    // reports 20 December 2024. From February on it reports 20 December 2025.
    const Case cases[] = {
        {"before the window", halloween, Utc(2024, 9, 30, 23, 59), false, Utc(2024, 10, 1, 0)},
        {"at the opening", halloween, Utc(2024, 10, 1, 0), true, Utc(2024, 11, 1, 0)},
        {"last minute", halloween, Utc(2024, 10, 31, 23, 59), true, Utc(2024, 11, 1, 0)},
        {"at the close: the start just passed", halloween, Utc(2024, 11, 1, 0), false, Utc(2024, 10, 1, 0)},
        {"year end, before", winter, Utc(2024, 12, 20, 11, 59), false, Utc(2024, 12, 20, 12)},
        {"year end, opening", winter, Utc(2024, 12, 20, 12), true, Utc(2025, 1, 5, 12)},
        {"year end, new year's eve", winter, Utc(2024, 12, 31, 23, 59), true, Utc(2025, 1, 5, 12)},
        {"year end, new year", winter, Utc(2025, 1, 1, 0), true, Utc(2025, 1, 5, 12)},
        {"year end, last minute", winter, Utc(2025, 1, 5, 11, 59), true, Utc(2025, 1, 5, 12)},
        {"year end, closed in its end month", winter, Utc(2025, 1, 5, 12), false, Utc(2024, 12, 20, 12)},
        {"year end, later in the year", winter, Utc(2025, 2, 1, 0), false, Utc(2025, 12, 20, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared anew for each case, so a value left by the previous call cannot pass the check.
        DateTime next;
        EXPECT_EQ(c.event->IsActive(c.now, next), c.active);
        EXPECT_EQ(next, c.next);
    }
    // A date that the year lacks counts as closed, with no change to come.
    auto leap = Event("Leap", 0, 2, 29, 0, 3, 2, 0);
    DateTime next;
    // 2024 has a 29 February, so the window runs from then to 2 March and holds 1 March.
    EXPECT_TRUE(leap->IsActive(Utc(2024, 3, 1, 0), next));
    EXPECT_FALSE(leap->IsActive(Utc(2025, 3, 1, 0), next));
    EXPECT_EQ(next, DateTime::maxValue());
    // A second failed check in the same year, so that the count below proves the problem is logged
    // only once.
    EXPECT_FALSE(leap->IsActive(Utc(2025, 3, 2, 0), next));
    // Reported once, with the event and the field.
    EXPECT_EQ(logs().count(
                  "[Seasonal Events] Event:Leap - _startDay names no moment in 2025; the event stays closed"),
              1u);
    // Hours run from 0 to 23, so 24 names no moment, although 2 May would otherwise lie inside the
    // window.
    auto badHour = Event("Hour", 0, 5, 1, 24, 6, 1, 0);
    EXPECT_FALSE(badHour->IsActive(Utc(2025, 5, 2, 0), next));
    EXPECT_TRUE(logs().contains("[Seasonal Events] Event:Hour - _startHourUTC names no moment in 2025"));
    auto badEnd = Event("End", 0, 5, 1, 0, 13, 1, 0);
    EXPECT_FALSE(badEnd->IsActive(Utc(2025, 5, 2, 0), next));
    EXPECT_TRUE(logs().contains("[Seasonal Events] Event:End - _endMonth names no moment"));
}

TEST_F(SeasonalLookupsTest, ActiveListIsCachedUntilTheNextChange) {
    app().SetSeasonalEvents(
        {Event("Halloween", 0, 10, 1, 0, 11, 1, 0), Event("Winter", 0, 12, 20, 12, 1, 5, 12)});
    struct Step {
        DateTime now;
        std::vector<std::string> active;
        DateTime next;
    };
    // The list expires at the earliest change any event reports; a window that has closed
    // reports its past start, which opens again a year later.
    const Step steps[] = {
        {Utc(2024, 12, 31, 0), {"Winter"}, Utc(2025, 1, 5, 12)},
        {Utc(2025, 1, 5, 11, 59), {"Winter"}, Utc(2025, 1, 5, 12)},
        {Utc(2025, 1, 5, 12), {}, Utc(2025, 10, 1, 0)},
        {Utc(2025, 1, 20, 0), {}, Utc(2025, 10, 1, 0)},
        {Utc(2025, 2, 1, 0), {}, Utc(2025, 10, 1, 0)},
        {Utc(2025, 10, 1, 0), {"Halloween"}, Utc(2025, 11, 1, 0)},
        {Utc(2025, 11, 2, 0), {}, Utc(2025, 12, 20, 12)},
        {Utc(2026, 1, 1, 0), {"Winter"}, Utc(2026, 1, 5, 12)},
    };
    for (const Step& s : steps) {
        SetNow(s.now);
        EXPECT_EQ(ActiveIds(), s.active);
        // Read after the list has been fetched for the same moment, so it belongs to that list.
        EXPECT_EQ(app().NextSeasonalEventUpdate(), s.next);
    }
    // Between changes the cached list is returned: events changed behind its back are not seen.
    SetNow(Utc(2026, 10, 2, 0));
    ASSERT_EQ(ActiveIds(), std::vector<std::string>{"Halloween"});
    // The window now ends on 1 October, the day it starts, so a list built afresh on 2 October
    // would be empty.
    app().SeasonalEvents()[0]->_endMonth = 10;
    app().SeasonalEvents()[0]->_endDay = 1;
    EXPECT_EQ(ActiveIds(), std::vector<std::string>{"Halloween"});
    // The cached list was due to expire at this very moment, the end that Halloween had when the
    // list was built.
    SetNow(Utc(2026, 11, 1, 0));
    EXPECT_TRUE(ActiveIds().empty());
}

TEST_F(SeasonalLookupsTest, NoEventsBuildTheListOnce) {
    SetNow(Utc(2025, 6, 1, 0));
    EXPECT_TRUE(app().GetActiveSeasonalEvents().empty());
    // With no event to report a change the list never expires, and the lookups below must leave
    // this time as it is.
    EXPECT_EQ(app().NextSeasonalEventUpdate(), DateTime::maxValue());
    EXPECT_EQ(app().GetSeasonalTemplate("hat"), "");
    EXPECT_EQ(app().GetSeasonalSprite("logo"), nullptr);
    EXPECT_FALSE(app().IsSeasonalOfferingActive("Halloween"));
    EXPECT_EQ(app().NextSeasonalEventUpdate(), DateTime::maxValue());
}

TEST_F(SeasonalLookupsTest, TemplatesSpritesAndOfferingsByPriority) {
    const auto firstLogo = MakeSprite();
    const auto secondLogo = MakeSprite();
    const auto highLogo = MakeSprite();
    // All over the year end, open on 2 January.
    auto first = Event("First", 1, 12, 1, 0, 1, 31, 0);
    first->seasonalTemplates = {{"hat", "HatFirst_VProc.template"}, {"hat", "HatRepeated_VProc.template"}};
    first->seasonalSprites = {{"logo", firstLogo}};
    auto second = Event("Second", 1, 12, 1, 0, 1, 31, 0);
    second->seasonalTemplates = {{"hat", "HatSecond_VProc.template"}, {"tree", "TreeSecond_VProc.template"}};
    second->seasonalSprites = {{"logo", secondLogo}, {"tree", MakeSprite()}};
    second->seasonalOfferings = {"Halloween", "Halloween"};
    auto high = Event("High", 3, 12, 1, 0, 1, 31, 0);
    high->seasonalTemplates = {{"tree", "TreeHigh_VProc.template"}};
    high->seasonalSprites = {{"tree", highLogo}};
    auto negative = Event("Negative", -1, 12, 1, 0, 1, 31, 0);
    negative->seasonalTemplates = {{"sign", "Sign_VProc.template"}};
    // Has the highest priority of all but is closed in January, so none of its entries may win
    // there.
    auto closed = Event("Closed", 9, 6, 1, 0, 7, 1, 0);
    closed->seasonalTemplates = {{"hat", "HatClosed_VProc.template"}};
    closed->seasonalOfferings = {"Summer"};
    // The order given here settles ties: First stands before Second and both have priority 1.
    app().SetSeasonalEvents({first, second, high, negative, closed});
    SetNow(Utc(2025, 1, 2, 0));

    // The list keeps the order in which the events were set and is not sorted by priority. The
    // extra parentheses keep the commas of the initializer from splitting the macro's arguments.
    EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"First", "Second", "High", "Negative"}));
    // Equal priorities: the earlier event wins; a higher priority wins wherever it stands.
    EXPECT_EQ(app().GetSeasonalTemplate("hat"), "HatFirst_VProc.template");
    // Second also has a tree, but High's priority of 3 beats its 1 although High comes later.
    EXPECT_EQ(app().GetSeasonalTemplate("tree"), "TreeHigh_VProc.template");
    // An event with a negative priority is passed over when a single winner is chosen, yet
    // GetSeasonalTemplates below still returns its entry.
    EXPECT_EQ(app().GetSeasonalTemplate("sign"), "");
    EXPECT_EQ(app().GetSeasonalTemplate("missing"), "");
    // One entry for each open event that has the key: First's repeated hat is dropped and Closed
    // adds nothing.
    EXPECT_EQ(app().GetSeasonalTemplates("hat"),
              (std::vector<std::string>{"HatFirst_VProc.template", "HatSecond_VProc.template"}));
    EXPECT_EQ(app().GetSeasonalTemplates("sign"), std::vector<std::string>{"Sign_VProc.template"});
    EXPECT_EQ(app().GetSeasonalSprite("logo"), firstLogo);
    EXPECT_EQ(app().GetSeasonalSprite("tree"), highLogo);
    // Events have a hat among their templates but not among their sprites; the two are looked up
    // separately.
    EXPECT_EQ(app().GetSeasonalSprite("hat"), nullptr);
    EXPECT_TRUE(app().IsSeasonalOfferingActive("Halloween"));
    EXPECT_FALSE(app().IsSeasonalOfferingActive("Summer"));
    // Offering names are compared with regard to case.
    EXPECT_FALSE(app().IsSeasonalOfferingActive("halloween"));
    // Repeated entries are reported once and the first kept.
    EXPECT_EQ(
        logs().count("[Seasonal Events] Event:First - Seasonal Templates has more than one entry for hat, "
                     "only the first will be used"),
        1u);
    EXPECT_EQ(logs().count("[Seasonal Events] Event:Second - Seasonal Offerings has more than one entry for "
                           "Halloween, double check to make sure something didn't get missed."),
              1u);

    // In June only the closed one is open.
    SetNow(Utc(2025, 6, 15, 0));
    // The list built on 2 January expired on 31 January, when the winter events close, so this
    // call builds it anew.
    EXPECT_EQ(app().GetSeasonalTemplate("hat"), "HatClosed_VProc.template");
    EXPECT_FALSE(app().IsSeasonalOfferingActive("Halloween"));
    EXPECT_TRUE(app().IsSeasonalOfferingActive("Summer"));
}

}  // namespace
}  // namespace kvo::zeph::test
