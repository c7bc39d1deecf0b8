/*
 * Checks how UserData turns elapsed time into energy tickets, one per 20 minutes up to 6, and how
 * ads, pickups and setters change the tickets, the charge start and the drop cooldowns. Most
 * records are built from JSON, because the setters would interfere: leaving full moves the charge
 * start, and an earlier start is refused. The clock is set by hand before a tick. A record whose
 * JSON lacks ForcedUnlockComplete forces one value on its first read or tick, so the order of
 * calls matters there.
 */
#include <gtest/gtest.h>

#include <string>

#include "player/data/user_data.hpp"
#include "tests/game/player/data/user_data_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::DateTime;

class UserDataEnergyTest : public UserDataTest {
protected:
    // A record past its one-time forcing, holding the tickets and the charge start.
    void Prepare(int32_t tickets, DateTime chargeStart) {
        // ForcedUnlockComplete has to be true, or the first read of the tickets would return the
        // forced 6 instead of the number given here.
        const std::string text = R"({"ForcedUnlockComplete":true,"EnergyAmount":)" + std::to_string(tickets) +
                                 R"(,"EnergyChargeStart":)" + std::to_string(chargeStart.ticks()) + "}";
        record = UserData::FromJSON(text, false);
        // ASSERT_TRUE returns from the function it stands in, so Prepare has to stay void.
        ASSERT_TRUE(record);
        // Events reach the test only through a listener on this very record. Clear() then leaves
        // just what the test itself causes.
        record->Bindings()->OnPropertyChanged.add(
            [this](void*, const velmo::BindingEventArgs& args) { events.push_back(args.PropertyName); });
        Clear();
    }
};

TEST_F(UserDataEnergyTest, TicksOverTime) {
    struct Case {
        int32_t tickets;
        int startMinute;  // minutes after 10:00
        int nowMinute;
        int32_t expectTickets;
        int expectStartMinute;
    };
    // Only whole tickets are added, and the start moves by the time they used up: 3 tickets after
    // 50 minutes gain 2, and the start goes to 2 * 20 = 40. On reaching 6 the start is left alone,
    // as with 5 tickets from minute 40 to 90. The stale start does not matter, since leaving full
    // sets a new one.
    const Case cases[] = {
        {3, 0, 19, 3, 0},    // not a full ticket yet
        {3, 0, 20, 4, 20},   // exactly one ticket
        {3, 0, 50, 5, 40},   // two tickets, the third keeps 10 minutes of progress
        {5, 40, 90, 6, 40},  // full: the start stays
        {0, 0, 125, 6, 0},   // more than enough
        {1, 0, 100, 6, 0},   // exactly to full
        {1, 0, 99, 5, 80},   // one short of full
        {6, 0, 500, 6, 0},   // already full
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tickets) + " tickets, now +" + std::to_string(c.nowMinute));
        Prepare(c.tickets, Utc(2025, 3, 1, 10, 0).addMinutes(c.startMinute));
        SetNow(Utc(2025, 3, 1, 10, 0).addMinutes(c.nowMinute));
        record->UpdateEnergyTick();
        EXPECT_EQ(record->EnergyAmount(), c.expectTickets);
        EXPECT_EQ(record->EnergyChargeStart(), Utc(2025, 3, 1, 10, 0).addMinutes(c.expectStartMinute));
        // The save follows the ticket count. Rows that reach 6 change the tickets but not the
        // start, so the event for the start is counted on its own.
        const bool changed = c.expectTickets != c.tickets;
        EXPECT_EQ(Count(UserData::BINDING_ENERGY), changed ? 1 : 0);
        EXPECT_EQ(Count(UserData::BINDING_ENERGY_CHARGESTART), c.expectStartMinute != c.startMinute ? 1 : 0);
        EXPECT_EQ(SaveQueued(), changed);
    }
}

TEST_F(UserDataEnergyTest, ClockMovedBackRestartsTheChargeInsteadOfUnderflowing) {
    Prepare(2, Utc(2025, 3, 1, 12, 0));
    SetNow(Utc(2025, 3, 1, 9, 0));
    // Now is three hours before the start, so the elapsed time is negative. The tick moves the
    // start to 9:00 and keeps both tickets; by 9:45 that yields 45 / 20 = 2 more and a start of
    // 9:40.
    record->UpdateEnergyTick();
    EXPECT_EQ(record->EnergyAmount(), 2);
    EXPECT_EQ(record->EnergyChargeStart(), Utc(2025, 3, 1, 9, 0));
    EXPECT_EQ(Count(UserData::BINDING_ENERGY_CHARGESTART), 1);
    // The charge goes on from there.
    SetNow(Utc(2025, 3, 1, 9, 45));
    record->UpdateEnergyTick();
    EXPECT_EQ(record->EnergyAmount(), 4);
    EXPECT_EQ(record->EnergyChargeStart(), Utc(2025, 3, 1, 9, 40));

    // A damaged start far outside the calendar charges to full without overflow.
    const std::string damaged =
        R"({"ForcedUnlockComplete":true,"EnergyAmount":1,"EnergyChargeStart":-9223372036854775808})";
    // The stored start is the smallest 64-bit number, so subtracting it from the current ticks
    // would overflow.
    auto broken = UserData::FromJSON(damaged, false);
    ASSERT_TRUE(broken);
    broken->UpdateEnergyTick();
    EXPECT_EQ(broken->EnergyAmount(), 6);
}

TEST_F(UserDataEnergyTest, SetterMovesTheChargeStartOnlyWhenLeavingFull) {
    Prepare(6, Utc(2025, 3, 1, 9, 0));
    SetNow(Utc(2025, 3, 1, 10, 0));
    // Dropping from 6 restarts the charge at 10:00; otherwise the next tick would count the hour
    // since 9:00 and refill the ticket at once. Going from 5 to 4 keeps the start, so progress
    // toward the next ticket is not lost.
    record->SetEnergyAmount(5);
    EXPECT_EQ(record->EnergyChargeStart(), Utc(2025, 3, 1, 10, 0));
    EXPECT_EQ(Count(UserData::BINDING_ENERGY), 1);
    SetNow(Utc(2025, 3, 1, 10, 5));
    record->SetEnergyAmount(4);
    EXPECT_EQ(record->EnergyChargeStart(), Utc(2025, 3, 1, 10, 0));

    // Clamped; an unchanged value does nothing.
    Clear();
    record->SetEnergyAmount(4);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(SaveQueued());
    record->SetEnergyAmount(-3);
    EXPECT_EQ(record->EnergyAmount(), 0);
    record->SetEnergyAmount(99);
    EXPECT_EQ(record->EnergyAmount(), 6);

    // Only a later charge start is stored; a reset stores none.
    record->SetEnergyChargeStart(Utc(2025, 3, 1, 8, 0));
    EXPECT_EQ(record->EnergyChargeStart(), Utc(2025, 3, 1, 10, 0));
    Clear();
    // The reset gets past the rule that refuses an earlier start, and it notifies and saves like a
    // normal change.
    record->ResetEnergyCooldown();
    EXPECT_EQ(record->EnergyChargeStart().ticks(), 0);
    EXPECT_EQ(Count(UserData::BINDING_ENERGY_CHARGESTART), 1);
    EXPECT_TRUE(SaveQueued());
}

TEST_F(UserDataEnergyTest, OneTimeForcingTouchesOnlyWhatIsRead) {
    auto decoded =
        UserData::FromJSON(R"({"EnergyAmount":2,"EnergyChargeStart":5,"UnlockedAbilitySlotCount":1})", false);
    ASSERT_TRUE(decoded);
    // The order of the reads is what counts. This JSON has no ForcedUnlockComplete, so the first
    // getter returns a forced value, here 6 tickets, and uses up the forcing.
    EXPECT_EQ(decoded->EnergyAmount(), 6);
    EXPECT_FALSE(SaveQueued());
    // The forcing has happened: the other values stay as stored.
    EXPECT_EQ(decoded->EnergyChargeStart().ticks(), 5);
    EXPECT_EQ(decoded->UnlockedAbilitySlotCount(), 1);

    // The forcing happens once per record, so each variant decodes the JSON anew and begins with a
    // different call: here the slot count is forced to 3 and the tickets stay at 2.
    decoded =
        UserData::FromJSON(R"({"EnergyAmount":2,"EnergyChargeStart":5,"UnlockedAbilitySlotCount":1})", false);
    EXPECT_EQ(decoded->UnlockedAbilitySlotCount(), 3);
    EXPECT_EQ(decoded->EnergyAmount(), 2);

    decoded = UserData::FromJSON(R"({"EnergyAmount":2,"EnergyChargeStart":5})", false);
    EXPECT_EQ(decoded->EnergyChargeStart().ticks(), 0);
    EXPECT_EQ(decoded->EnergyAmount(), 2);

    // The first tick only forces.
    decoded = UserData::FromJSON(R"({"EnergyAmount":2,"EnergyChargeStart":5})", false);
    decoded->UpdateEnergyTick();
    EXPECT_EQ(decoded->EnergyChargeStart().ticks(), 5);
    EXPECT_EQ(decoded->EnergyAmount(), 6);
    EXPECT_FALSE(SaveQueued());
}

TEST_F(UserDataEnergyTest, PickupsAdsAndCooldowns) {
    SetNow(Utc(2025, 3, 1, 10, 0));
    Prepare(5, Utc(2025, 3, 1, 9, 0));
    // An ad is worth 2 tickets, capped at 6, and clears the drop cooldown; a pickup is worth 1 and
    // sets the cooldown to 4. So 5 becomes 6 here, and further down 2 becomes 3 and then 5.
    record->OnWatchedEnergyAd();
    EXPECT_EQ(record->EnergyAmount(), 6);
    EXPECT_EQ(record->EnergyDropMatchCooldown(), 0);

    record->SetEnergyAmount(2);
    record->OnEnergyPickup();
    EXPECT_EQ(record->EnergyAmount(), 3);
    EXPECT_EQ(record->EnergyDropMatchCooldown(), 4);
    record->OnWatchedEnergyAd();
    EXPECT_EQ(record->EnergyAmount(), 5);
    EXPECT_EQ(record->EnergyDropMatchCooldown(), 0);

    struct Clamp {
        int32_t value;
        int32_t energy;
        int32_t collectable;
    };
    // Both cooldowns have a floor of 0 but different ceilings, 5 for energy and 7 for
    // collectables, so 6 is cut for the first and kept for the second.
    for (const Clamp c : {Clamp{-1, 0, 0}, Clamp{3, 3, 3}, Clamp{6, 5, 6}, Clamp{9, 5, 7}}) {
        record->SetEnergyDropMatchCooldown(c.value);
        record->SetCollectableDropMatchCooldown(c.value);
        EXPECT_EQ(record->EnergyDropMatchCooldown(), c.energy) << c.value;
        EXPECT_EQ(record->CollectableDropMatchCooldown(), c.collectable) << c.value;
    }

    Clear();
    record->SetPendingCollectableDrop("collectable_pumpkin");
    EXPECT_TRUE(SaveQueued());
    // The cooldown after a collectable pickup is checked as a range, 4 to 6, so the pickup is
    // repeated instead of being judged by one result.
    for (int i = 0; i < 20; ++i) {
        record->OnCollectablePickup();
        EXPECT_GE(record->CollectableDropMatchCooldown(), 4);
        EXPECT_LE(record->CollectableDropMatchCooldown(), 6);
        EXPECT_EQ(record->PendingCollectableDrop(), "");
    }
    // Neither setting the pending drop nor a collectable pickup raises a binding event.
    EXPECT_TRUE(events.empty());
}

TEST_F(UserDataEnergyTest, AdTimesAreWholeUnixSeconds) {
    // An ad without a stored time reads as Unix time 0 instead of failing.
    EXPECT_EQ(record->GetLastWatchedAdTime("ad_energy"), DateTime::fromUnixSeconds(0));
    // A full minute is an even number of seconds, so the seconds field decides which neighbour is
    // even: 7.5 lies between 7 and 8. Cutting off the fraction would give 7.
    record->SetLastWatchedAdTime("ad_energy", Utc(2025, 3, 1, 10, 0, 7).addSeconds(0.5));
    EXPECT_TRUE(SaveQueued());
    // Halves to even: 7.5 s becomes 8 s.
    EXPECT_EQ(record->GetLastWatchedAdTime("ad_energy"), Utc(2025, 3, 1, 10, 0, 8));
    EXPECT_EQ(record->LastWatchedAdTimestamps().at("ad_energy"), Utc(2025, 3, 1, 10, 0, 8).toUnixSeconds());
}

}  // namespace
}  // namespace kvo::zeph::test
