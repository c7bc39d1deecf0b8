#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/app.hpp"
#include "platform/io/file_fault_control.hpp"
#include "platform/io/file_system.hpp"
#include "platform/io/prefs.hpp"
#include "tests/platform/io/io_test_fixture.hpp"

namespace {

using namespace platform;
using io::files;
using io::prefs;
using log::Level;

class PrefsTest : public io_test::IoTest {
protected:
    std::string prefsFile() const { return path("prefs/prefs.json"); }
};

TEST_F(PrefsTest, GettersAreTyped) {
    prefs().setInt("i", 7);
    prefs().setFloat("f", 0.25f);
    prefs().setString("s", "text");

    EXPECT_EQ(prefs().getInt("i", -1), 7);
    EXPECT_EQ(prefs().getFloat("f", -1.0f), 0.25f);
    EXPECT_EQ(prefs().getString("s", "d"), "text");
    // Another type, or no key, reads as the default.
    EXPECT_EQ(prefs().getInt("s", -1), -1);
    EXPECT_EQ(prefs().getInt("f", -1), -1);
    EXPECT_EQ(prefs().getFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(prefs().getString("i", "d"), "d");
    EXPECT_EQ(prefs().getInt("missing"), 0);
    EXPECT_EQ(prefs().getString("missing"), "");

    // Setting another type replaces the value.
    prefs().setString("i", "now text");
    EXPECT_EQ(prefs().getInt("i", -1), -1);
    EXPECT_EQ(prefs().getString("i"), "now text");

    EXPECT_TRUE(prefs().hasKey("f"));
    prefs().deleteKey("f");
    prefs().deleteKey("never there");
    EXPECT_FALSE(prefs().hasKey("f"));
    prefs().deleteAll();
    EXPECT_FALSE(prefs().hasKey("i"));
    EXPECT_FALSE(prefs().hasKey("s"));
}

TEST_F(PrefsTest, SavedValuesPersistAcrossEnginesExactly) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    prefs().setInt("max", std::numeric_limits<int>::max());
    prefs().setInt("min", std::numeric_limits<int>::min());
    prefs().setFloat("tenth", 0.1f);
    prefs().setFloat("tiny", 1.5e-30f);
    prefs().setFloat("nan", nan);
    prefs().setFloat("-inf", -inf);
    prefs().setString("quoted", "a \"b\"\n\\ é ✓");
    prefs().setString("", "empty key");
    prefs().setString("ZEPH_ANALYTICS_INSTALL_ID", "0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(prefs().save());
    EXPECT_TRUE(files().exists(prefsFile()));

    startEngine();
    EXPECT_EQ(prefs().getInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs().getInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs().getFloat("tenth"), 0.1f);
    EXPECT_EQ(prefs().getFloat("tiny"), 1.5e-30f);
    EXPECT_TRUE(std::isnan(prefs().getFloat("nan")));
    EXPECT_EQ(prefs().getFloat("-inf"), -inf);
    EXPECT_EQ(prefs().getString("quoted"), "a \"b\"\n\\ é ✓");
    EXPECT_EQ(prefs().getString(""), "empty key");
    EXPECT_EQ(prefs().getString("ZEPH_ANALYTICS_INSTALL_ID"), "0123456789abcdef0123456789abcdef");
    EXPECT_TRUE(lines_.empty());
}

TEST_F(PrefsTest, FileHoldsSortedTypedEntries) {
    prefs().setString("b", "x");
    prefs().setInt("a", 1);
    prefs().setFloat("c", 0.5f);
    ASSERT_TRUE(prefs().save());
    EXPECT_EQ(files().readAllText(prefsFile()).value(),
              R"({"a":{"int":1},"b":{"string":"x"},"c":{"float":0.5}})");
    EXPECT_EQ(files().enumerate(path("prefs"), io::Kind::All).value(), std::vector<std::string>{prefsFile()});
}

TEST_F(PrefsTest, UnsavedChangesAreLostButQuitSavesThem) {
    prefs().setInt("lost", 1);
    startEngine();
    EXPECT_FALSE(prefs().hasKey("lost"));
    EXPECT_FALSE(files().exists(prefsFile()));

    prefs().setInt("ZEPH_ANALYTICS_NEW_PLAYER_TRACKED", 1);
    AppControl::quit();
    engine().step();
    ASSERT_TRUE(engine().hasQuit());
    startEngine();
    EXPECT_EQ(prefs().getInt("ZEPH_ANALYTICS_NEW_PLAYER_TRACKED"), 1);
}

TEST_F(PrefsTest, InMemoryStoreSurvivesAnInAppRestart) {
    prefs().setString("k", "v");
    engine().scenes().restartApplication();
    engine().step();
    EXPECT_EQ(prefs().getString("k"), "v");
    EXPECT_TRUE(prefs().hasUnsavedChanges());
}

TEST_F(PrefsTest, CorruptFileStartsEmptyWithAWarning) {
    const char* texts[] = {"", "not json", "[1,2]", "{\"a\":{\"int\":1}", "\"text\"", "\xff\xfe{}"};
    for (const char* text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        ASSERT_TRUE(files().writeAllText(prefsFile(), text));
        startEngine();
        EXPECT_FALSE(prefs().hasKey("a"));
        EXPECT_TRUE(logged(Level::Warning, "[Platform IO] - ")) << "no warning";
        lines_.clear();
        // The next save replaces the corrupt file.
        prefs().setInt("a", 2);
        ASSERT_TRUE(prefs().save());
        startEngine();
        EXPECT_EQ(prefs().getInt("a"), 2);
    }
}

TEST_F(PrefsTest, MalformedEntriesAreSkippedAndTheRestKept) {
    ASSERT_TRUE(files().writeAllText(
        prefsFile(), R"({"good":{"int":5},"big":{"int":4294967296},"neg":{"int":-2147483649},)"
                     R"("frac":{"int":1.5},"two":{"int":1,"float":2},"bad":{"string":3},)"
                     R"("plain":7,"f":{"float":"Infinity"},"g":{"float":3}})"));
    EXPECT_EQ(prefs().getInt("good"), 5);
    EXPECT_EQ(prefs().getFloat("f"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs().getFloat("g"), 3.0f);
    for (const char* key : {"big", "neg", "frac", "two", "bad", "plain"}) {
        EXPECT_FALSE(prefs().hasKey(key)) << key;
        EXPECT_TRUE(logged(Level::Warning, std::string("\"") + key + "\"")) << key;
    }
}

TEST_F(PrefsTest, FailedSaveKeepsTheOldFileAndStaysPending) {
    prefs().setInt("v", 1);
    ASSERT_TRUE(prefs().save());
    const std::string before = files().readAllText(prefsFile()).value();

    prefs().setInt("v", 2);
    io::FileFaultControl::diskFullAfter(0);
    auto r = prefs().save();
    ASSERT_FALSE(r);
    EXPECT_TRUE(logged(Level::Warning, "[Platform IO] - Could not save the preferences"));
    EXPECT_EQ(files().readAllText(prefsFile()).value(), before);
    EXPECT_EQ(files().enumerate(path("prefs"), io::Kind::All).value().size(), 1u);

    io::FileFaultControl::clear();
    ASSERT_TRUE(prefs().save());
    startEngine();
    EXPECT_EQ(prefs().getInt("v"), 2);
}

TEST_F(PrefsTest, UnreadableFileStartsEmptyAndIsNotOverwrittenUntilAChange) {
    prefs().setInt("v", 1);
    ASSERT_TRUE(prefs().save());
    startEngine();
    io::FileFaultControl::failReads(prefsFile());
    EXPECT_EQ(prefs().getInt("v", -1), -1);
    EXPECT_TRUE(logged(Level::Warning, "[Platform IO] - Could not read the preferences"));
    ASSERT_TRUE(prefs().save());  // nothing changed: the file is left alone
    io::FileFaultControl::clear();
    startEngine();
    EXPECT_EQ(prefs().getInt("v"), 1);
}

}  // namespace
