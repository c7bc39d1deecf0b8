/*
 * Grants rewards straight through the application and checks the player record, its earned totals
 * and the log, with no dialog involved. The table test gives each case a new record, so its totals
 * start from nothing, while the log count at the end covers all the cases together. The second
 * test grants several rewards to one record, where the order of the grants matters.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "app/reward_constants.hpp"
#include "platform/core/clock.hpp"
#include "player/data/ink_earn_type.hpp"
#include "player/data/vuzez_edir_earn_type.hpp"
#include "tests/game/app/dialogs_shared/shared_dialogs_fixture.hpp"

namespace kvo::zeph::test {
namespace {

using RT = RewardConstants::RewardType;
using GrantRewardTest = SharedDialogsTest;

TEST_F(GrantRewardTest, AmountsEarnTypesAndRefusals) {
    struct Case {
        RT type;
        const char* id;
        int32_t amount;
        const char* reason;
        int32_t energyBefore;
        int64_t ink;
        int64_t vuzezEdir;
        int32_t energy;
        InkEarnType inkEarnType;
        VuzezEdirEarnType vuzezEdirEarnType;
    };
    // Reasons match an earn type whatever their case, and one that the currency lacks counts as
    // SERVER. Ink and Vuzez Edir refuse a negative amount, but energy takes it off and stays
    // within 0 to 6: 2 + 3 = 5, 6 - 4 = 2. The INT32 rows check that the sum does not wrap: 5 +
    // INT32_MAX gives 6, and 6 + INT32_MIN gives 0. An unknown id, or a currency id under
    // ServerGifts, changes nothing.
    const Case cases[] = {
        {RT::Currencies, "ink", 50, "server", 6, 50, 0, 6, InkEarnType::SERVER, VuzezEdirEarnType::SERVER},
        {RT::Currencies, "ink", 5, "ADS", 6, 5, 0, 6, InkEarnType::ADS, VuzezEdirEarnType::SERVER},
        {RT::Currencies, "ink", 4, "starting_ink", 6, 4, 0, 6, InkEarnType::STARTING_INK,
         VuzezEdirEarnType::SERVER},
        {RT::Currencies, "ink", 3, "no such reason", 6, 3, 0, 6, InkEarnType::SERVER,
         VuzezEdirEarnType::SERVER},
        {RT::Currencies, "vuzez_edir", 20, "OfferWall", 6, 0, 20, 6, InkEarnType::SERVER,
         VuzezEdirEarnType::OFFERWALL},
        // A member of the other currency's earn types only.
        {RT::Currencies, "vuzez_edir", 9, "STARTING_INK", 6, 0, 9, 6, InkEarnType::SERVER,
         VuzezEdirEarnType::SERVER},
        {RT::Currencies, "ink", -5, "SERVER", 6, 0, 0, 6, InkEarnType::SERVER, VuzezEdirEarnType::SERVER},
        {RT::Currencies, "vuzez_edir", -5, "SERVER", 6, 0, 0, 6, InkEarnType::SERVER,
         VuzezEdirEarnType::SERVER},
        {RT::Currencies, "energy", 3, "SERVER", 2, 0, 0, 5, InkEarnType::SERVER, VuzezEdirEarnType::SERVER},
        {RT::Currencies, "energy", 3, "SERVER", 6, 0, 0, 6, InkEarnType::SERVER, VuzezEdirEarnType::SERVER},
        {RT::Currencies, "energy", INT32_MAX, "SERVER", 5, 0, 0, 6, InkEarnType::SERVER,
         VuzezEdirEarnType::SERVER},
        {RT::Currencies, "energy", -4, "SERVER", 6, 0, 0, 2, InkEarnType::SERVER, VuzezEdirEarnType::SERVER},
        {RT::Currencies, "energy", INT32_MIN, "SERVER", 6, 0, 0, 0, InkEarnType::SERVER,
         VuzezEdirEarnType::SERVER},
        {RT::Currencies, "gold", 5, "SERVER", 6, 0, 0, 6, InkEarnType::SERVER, VuzezEdirEarnType::SERVER},
        {RT::ServerGifts, "ink", 5, "SERVER", 6, 0, 0, 6, InkEarnType::SERVER, VuzezEdirEarnType::SERVER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.amount) + " " + c.reason);
        record = std::make_shared<UserData>();
        app().SetUserData(record);
        SetEnergy(c.energyBefore);
        app().GrantReward(c.type, c.id, c.amount, c.reason);
        EXPECT_EQ(record->Ink(), c.ink);
        EXPECT_EQ(record->VuzezEdir(), c.vuzezEdir);
        EXPECT_EQ(record->EnergyAmount(), c.energy);
        // A new record has earned nothing yet, so the total for the expected type equals the
        // purse. In rows that grant no Ink both are 0.
        EXPECT_EQ(record->Stats->GetInkEarned(c.inkEarnType), c.ink);
        EXPECT_EQ(record->Stats->GetVuzezEdirEarned(c.vuzezEdirEarnType), c.vuzezEdir);
    }
    // Only the two rows with -5 log this; the negative energy rows are valid grants.
    EXPECT_EQ(logs().count("the amount is below zero"), 2u);
}

TEST_F(GrantRewardTest, SkinsAndTheTicketTimer) {
    record->EnergyChargeStart();  // the first read applies the record's one-time default
    // A start other than zero, so that the reset at the end can be told from a timer that was
    // never set.
    record->SetEnergyChargeStart(platform::clock().utcNow());
    app().GrantReward(RT::Skins, "grumo_episode_2", 1, "SERVER");
    // A skin already owned is not added twice, and the empty id in the next grant adds no entry.
    app().GrantReward(RT::Skins, "grumo_episode_2", 1, "SERVER");
    app().GrantReward(RT::Skins, "", 1, "SERVER");
    EXPECT_EQ(record->OwnedCharacterSkins(), std::vector<std::string>{"grumo_episode_2"});
    // A server gift with another id must leave the timer running; only ENERGY_TIMER_RESET sets its
    // start to zero ticks.
    app().GrantReward(RT::ServerGifts, "other_gift", 1, "SERVER");
    EXPECT_NE(record->EnergyChargeStart().ticks(), 0);
    app().GrantReward(RT::ServerGifts, RewardConstants::ENERGY_TIMER_RESET, 1, "SERVER");
    EXPECT_EQ(record->EnergyChargeStart().ticks(), 0);
}

}  // namespace
}  // namespace kvo::zeph::test
