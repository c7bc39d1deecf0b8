/*
 * Runs the version 1 step of the user data migration on records decoded from short JSON texts and
 * checks what is granted, in which order and at what ink gain. A test builds its record, drops the
 * events and save state left by the set-up with Clear, calls UserDataMigration::Migrate, then
 * reads the record, the collected event names and SaveQueued. The return value tells whether a
 * step ran. The last test goes through the application instead, where installing a record has to
 * start the migration by itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "player/data/user_data.hpp"
#include "player/data/user_data_migration.hpp"
#include "tests/game/player/data/user_data_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

// Three characters times three looks gives nine keys. The tests use the length, so a grant that
// added a key twice would show.
const std::vector<std::string> kAllVampireKeys = {
    "character_nubbo:vampire_nubbo", "character_grumo:vampire_nubbo", "character_veska:vampire_nubbo",
    "character_nubbo:vampire_grumo", "character_grumo:vampire_grumo", "character_veska:vampire_grumo",
    "character_nubbo:vampire_veska", "character_grumo:vampire_veska", "character_veska:vampire_veska"};

class MigrationTest : public UserDataTest {
protected:
    // Returns an empty record after a failed decode, so the caller gets a reported failure and can
    // go on without a null pointer.
    std::shared_ptr<UserData> Record(const std::string& json) {
        auto decoded = UserData::FromJSON(json, false);
        EXPECT_TRUE(decoded) << json;
        if (!decoded) return std::make_shared<UserData>();
        // Attached after decoding, so events collects just what happens to the finished record.
        decoded->Bindings()->OnPropertyChanged.add(
            [this](void*, const velmo::BindingEventArgs& args) { events.push_back(args.PropertyName); });
        return decoded;
    }

    // Joins the keys into a JSON list with a comma before each one but the first. Keys are not
    // escaped, so they must not contain quotes or backslashes.
    static std::string Version1With(const std::vector<std::string>& ownedKeys, int64_t ink = 40) {
        std::string text = R"({"Version":1,"Ink":)" + std::to_string(ink) + R"(,"OwnedCosmetics":[)";
        for (size_t i = 0; i < ownedKeys.size(); ++i) text += (i ? ",\"" : "\"") + ownedKeys[i] + "\"";
        return text + "]}";
    }

    static bool OwnsAllVampires(const UserData& u) {
        for (CharacterType c : {CharacterType::NUBBO, CharacterType::GRUMO, CharacterType::VESKA})
            for (const char* id : {"vampire_nubbo", "vampire_grumo", "vampire_veska"})
                if (!u.IsCosmeticOwned(c, id)) return false;
        return true;
    }
};

// A look counts when a character owns the one bearing its own name. One is enough for the full
// set, and each further one pays 125 ink: two give 125, three give 250.
TEST_F(MigrationTest, Version1StepByOwnedVampireCount) {
    struct Case {
        const char* name;
        std::vector<std::string> owned;
        bool expectAllVampires;
        int64_t expectInkGained;
    };
    const Case cases[] = {
        {"none owned", {}, false, 0},
        {"grumo for grumo only", {"character_grumo:vampire_grumo"}, true, 0},
        {"two owned", {"character_nubbo:vampire_nubbo", "character_veska:vampire_veska"}, true, 125},
        {"all three owned",
         {"character_nubbo:vampire_nubbo", "character_grumo:vampire_grumo", "character_veska:vampire_veska"},
         true,
         250},
        // Owned under another character's key does not count.
        {"nubbo's vampire on grumo", {"character_grumo:vampire_nubbo"}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto u = Record(Version1With(c.owned));
        // A record that did not start at version 1 would pass the cases without a grant for the
        // wrong reason.
        ASSERT_EQ(u->Version, 1);
        Clear();

        EXPECT_TRUE(UserDataMigration::Migrate(*u));

        EXPECT_EQ(u->Version, UserData::VERSION_002);
        EXPECT_EQ(u->Ink(), 40 + c.expectInkGained);
        // The refund is also booked as ink earned from the server, so the statistics grow by the
        // same amount as the balance.
        EXPECT_EQ(u->Stats->GetInkEarned(InkEarnType::SERVER), c.expectInkGained);
        if (c.expectAllVampires) {
            EXPECT_TRUE(OwnsAllVampires(*u));
            EXPECT_EQ(u->OwnedCosmetics().size(), kAllVampireKeys.size());
            EXPECT_TRUE(SaveQueued());
        } else {
            // Nothing granted: the owned list stays as it was and only the version moved.
            EXPECT_EQ(u->OwnedCosmetics(), c.owned);
            EXPECT_FALSE(SaveQueued());
        }
    }
}

// The owned list keeps the order of granting. The key owned beforehand stays in front and is
// skipped when its turn comes, which leaves eight new keys behind it.
TEST_F(MigrationTest, GrantOrderIsNubboGrumoVeskaForEveryCharacter) {
    // Start from the key granted last, so that the order of the others shows.
    auto u = Record(Version1With({"character_veska:vampire_veska"}));
    ASSERT_TRUE(UserDataMigration::Migrate(*u));
    // Nubbo's look comes first and brings its links along in their listed order (Veska's, then Grumo's).
    std::vector<std::string> expected = {
        "character_veska:vampire_veska", "character_nubbo:vampire_nubbo", "character_grumo:vampire_nubbo",
        "character_veska:vampire_nubbo", "character_nubbo:vampire_veska", "character_grumo:vampire_veska",
        "character_nubbo:vampire_grumo", "character_grumo:vampire_grumo", "character_veska:vampire_grumo"};
    EXPECT_EQ(u->OwnedCosmetics(), expected);
}

TEST_F(MigrationTest, CurrentRecordsAreLeftUntouched) {
    // The owned look would earn the full set in a version 1 record, so it is the version that
    // holds the grant back here.
    const std::string version2 =
        R"({"Version":2,"Ink":40,"OwnedCosmetics":["character_grumo:vampire_grumo"]})";
    // Without a "Version" key the record keeps the new-record version 2.
    const std::string noVersion = R"({"Ink":40,"OwnedCosmetics":["character_grumo:vampire_grumo"]})";
    for (const std::string& text : {version2, noVersion}) {
        SCOPED_TRACE(text);
        auto u = Record(text);
        const std::string before = u->ToJSON();
        Clear();
        EXPECT_FALSE(UserDataMigration::Migrate(*u));
        EXPECT_EQ(u->ToJSON(), before);
        EXPECT_FALSE(SaveQueued());
        EXPECT_TRUE(events.empty());
    }
}

// After the first run all three matching looks are owned, so a step that ignored the version would
// pay again. The ink must stay at 40 + 250 = 290.
TEST_F(MigrationTest, SecondRunGrantsNothing) {
    auto u = Record(Version1With(
        {"character_nubbo:vampire_nubbo", "character_grumo:vampire_grumo", "character_veska:vampire_veska"}));
    ASSERT_TRUE(UserDataMigration::Migrate(*u));
    const std::string after = u->ToJSON();
    EXPECT_FALSE(UserDataMigration::Migrate(*u));
    EXPECT_EQ(u->ToJSON(), after);
    EXPECT_EQ(u->Ink(), 290);
}

TEST_F(MigrationTest, InstallingARecordMigratesIt) {
    auto u = Record(Version1With({"character_grumo:vampire_grumo"}));
    // Migrate is not called here; SetUserData has to bring the record to version 2 before others
    // read it.
    app().SetUserData(u);
    EXPECT_EQ(app().UserData()->Version, UserData::VERSION_002);
    EXPECT_TRUE(OwnsAllVampires(*app().UserData()));
}

}  // namespace
}  // namespace kvo::zeph::test
