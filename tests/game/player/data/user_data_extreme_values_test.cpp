// Balances from an edited save file at the edge of their type: additions stop at the maximum with
// a warning, and no addition makes a balance negative.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>

#include "player/data/user_data.hpp"
#include "tests/game/player/data/user_data_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

// Adding even 1 to this overflows a signed 64-bit number, which is undefined in C++, so a sum has
// to be checked before it is made.
constexpr int64_t MAX64 = std::numeric_limits<int64_t>::max();

// One row holds the balances as saved, one operation, and the expected result, balances and
// warning. The operation is a function so that gifts and conversions run through the same test
// body.
struct ExtremeCase {
    const char* name;
    int64_t savedVuzezEdir;
    int64_t savedInk;
    std::function<bool(UserData&)> apply;  // the operation's result; true for those that return nothing
    // A capped addition still counts as success: converting 100 Vuzez Edir into 50 ink with room
    // for only 10 returns true, spends all 100 and warns. False is expected where the conversion
    // is refused and both balances stay as they were.
    bool returned;
    int64_t vuzezEdir;
    int64_t ink;
    bool warns;
};

class UserDataExtremeValuesTest : public UserDataTest, public ::testing::WithParamInterface<ExtremeCase> {
protected:
    // The record as the game reads an edited save file.
    static std::shared_ptr<UserData> FromEditedSave(int64_t vuzezEdir, int64_t ink) {
        // The balances go in through loading and not through the setters, so the numbers take the
        // same way as those of a save. The span only points into json, which has to live until the
        // call returns.
        const std::string json = "{\"Version\":2,\"VuzezEdir\":" + std::to_string(vuzezEdir) +
                                 ",\"Ink\":" + std::to_string(ink) + "}";
        return UserData::DecryptFromLocalPayload(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(json.data()), json.size()), false);
    }
};

TEST_P(UserDataExtremeValuesTest, SumsStopAtTheMaximum) {
    const ExtremeCase& c = GetParam();
    Content().InitialSetup->VuzezEdirToInkConversionRate = 0.4f;  // 2 Vuzez Edir per Ink
    auto saved = FromEditedSave(c.savedVuzezEdir, c.savedInk);
    ASSERT_NE(saved, nullptr);
    // Loading must keep the extreme numbers unchanged, or the operation below would not start at
    // the edge of the type.
    ASSERT_EQ(saved->VuzezEdir(), c.savedVuzezEdir);
    ASSERT_EQ(saved->Ink(), c.savedInk);

    EXPECT_EQ(c.apply(*saved), c.returned);
    EXPECT_EQ(saved->VuzezEdir(), c.vuzezEdir);
    EXPECT_EQ(saved->Ink(), c.ink);
    EXPECT_GE(saved->VuzezEdir(), 0);
    EXPECT_GE(saved->Ink(), 0);
    bool warned = false;
    // rfind with position 0 matches only at the start of a line, so warnings without this prefix
    // do not count.
    for (const std::string& line : logs().lines(platform::log::Level::Warning))
        warned = warned || line.rfind("[UserData] - ", 0) == 0;
    EXPECT_EQ(warned, c.warns);
}

// The two refused rows pass MAX64 / 2 + 1, which is 2^62. At 2 Vuzez Edir per ink the product is
// 2^63, one more than MAX64, so it has to be caught before multiplying. The case names become part
// of the test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EditedSaves, UserDataExtremeValuesTest,
    ::testing::Values(ExtremeCase{"InkJustBelowTheMaximum", 0, MAX64 - 5,
                                  [](UserData& u) {
                                      // Landing exactly on the maximum is no overflow: MAX64 - 5 +
                                      // 5 fits and gives no warning, while the 6 in the next row
                                      // loses 1 and warns.
                                      u.GiveInk(5, InkEarnType::ADS);
                                      return true;
                                  },
                                  true, 0, MAX64, false},
                      ExtremeCase{"InkPastTheMaximum", 0, MAX64 - 5,
                                  [](UserData& u) {
                                      u.GiveInk(6, InkEarnType::ADS);
                                      return true;
                                  },
                                  true, 0, MAX64, true},
                      ExtremeCase{"InkAtTheMaximumGainsTheMaximum", 0, MAX64,
                                  [](UserData& u) {
                                      // The largest possible gift on a full balance: the whole
                                      // amount is lost and the balance stays put instead of
                                      // wrapping to a negative number.
                                      u.GiveInk(MAX64, InkEarnType::IAP);
                                      return true;
                                  },
                                  true, 0, MAX64, true},
                      ExtremeCase{"VuzezEdirPastTheMaximum", MAX64 - 1, 0,
                                  [](UserData& u) {
                                      u.GiveVuzezEdir(2, VuzezEdirEarnType::ADS);
                                      return true;
                                  },
                                  true, MAX64, 0, true},
                      ExtremeCase{"ConversionOfAHugeInkAmountIsRefused", MAX64, 7,
                                  [](UserData& u) { return u.ConvertVuzezEdirToInk(MAX64 / 2 + 1); }, false,
                                  MAX64, 7, true},
                      ExtremeCase{"ConversionIntoAFullInkBalanceStopsAtTheMaximum", 100, MAX64 - 10,
                                  [](UserData& u) { return u.ConvertVuzezEdirToInk(50); }, true, 0, MAX64,
                                  true},
                      ExtremeCase{"InkToAHugeVuzezEdirAmountIsRefused", 0, MAX64,
                                  [](UserData& u) { return u.ConverInkToVuzezEdir(MAX64 / 2 + 1); }, false, 0,
                                  MAX64, true}),
    [](const ::testing::TestParamInfo<ExtremeCase>& info) { return std::string(info.param.name); });

TEST_F(UserDataTest, ExperiencePastTheIntegerMaximumKeepsTheTopLevel) {
    record->SetCharacterLevel(CharacterType::NUBBO, Content().XPDefinition->CharacterMaxLevel);
    const int32_t top = record->GetCharacterXP(CharacterType::NUBBO);
    // With a positive start, adding the 32-bit maximum is sure to pass the type's limit; from 0 it
    // would just fit and the test would prove nothing.
    ASSERT_GT(top, 0);
    record->AddCharacterXP(CharacterType::NUBBO, std::numeric_limits<int32_t>::max());
    // The experience stays at the value of the top level and does not rise to the integer maximum,
    // unlike the currencies, which stop at the limit of their type.
    EXPECT_EQ(record->GetCharacterXP(CharacterType::NUBBO), top);
    EXPECT_EQ(record->GetCharacterLevel(CharacterType::NUBBO), Content().XPDefinition->CharacterMaxLevel);
    EXPECT_TRUE(logs().contains("[UserData] - AddCharacterXP"));
}

}  // namespace
}  // namespace kvo::zeph::test
