/*
 * Checks how the online settings are put together from settings.json in the data folder and from
 * environment variables, and how the shared current value is cached. Load reads both sources on
 * each call, while Current keeps its first result until the process restarts. Tests can lay a
 * replacement over it.
 */
#include "player/online_settings.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/io/file_system.hpp"
#include "platform/testkit/engine_test.hpp"

namespace kvo::zeph::test {
namespace {

class OnlineSettingsTest : public platform::testkit::EngineTest {
protected:
    // Environment variables belong to the whole process and would leak into the next test, as
    // would a replacement left in place.
    void TearDown() override {
        for (const char* name : {OnlineSettings::ANALYTICS_URL, OnlineSettings::ANALYTICS_KEY,
                                 OnlineSettings::ADS_APP_KEY, OnlineSettings::ADS_UNIT_ID})
            unsetenv(name);
        OnlineSettings::SetForTests(std::nullopt);
        EngineTest::TearDown();
    }

    void WriteFile(const std::string& text) {
        ASSERT_TRUE(platform::io::files().writeAllText(dataRoot() + "/settings.json", text).ok());
    }
};

TEST_F(OnlineSettingsTest, EmptyByDefault) {
    const OnlineSettings settings = OnlineSettings::Load();
    EXPECT_TRUE(settings.AnalyticsUrl.empty());
    EXPECT_TRUE(settings.AnalyticsKey.empty());
    EXPECT_FALSE(settings.AnalyticsEnabled());
    EXPECT_FALSE(settings.AdsEnabled());
}

TEST_F(OnlineSettingsTest, FileValuesAndEnvironmentOverride) {
    WriteFile(R"({"ZEPH_ANALYTICS_URL":"https://file.example/v1/batch","ZEPH_ANALYTICS_KEY":"filekey",)"
              R"("ZEPH_ADS_APP_KEY":"app","ZEPH_ADS_UNIT_ID":"unit","other":5})");
    // The key is present in both sources and the environment wins, while the other three values
    // still come from the file. The unknown numeric entry "other" does not make the file
    // malformed.
    setenv(OnlineSettings::ANALYTICS_KEY, "envkey", 1);
    const OnlineSettings settings = OnlineSettings::Load();
    EXPECT_EQ(settings.AnalyticsUrl, "https://file.example/v1/batch");
    EXPECT_EQ(settings.AnalyticsKey, "envkey");
    EXPECT_EQ(settings.AdsAppKey, "app");
    EXPECT_EQ(settings.AdsUnitId, "unit");
    EXPECT_TRUE(settings.AnalyticsEnabled());
    EXPECT_TRUE(settings.AdsEnabled());
    EXPECT_FALSE(logs().contains("envkey"));
    EXPECT_FALSE(logs().contains("filekey"));
}

TEST_F(OnlineSettingsTest, MalformedFileIsReportedAndIgnored) {
    // Three ways to be malformed: broken syntax, an array where an object is needed, and a known
    // key whose value is not a string.
    for (const char* text : {"{not json", "[1,2]", R"({"ZEPH_ANALYTICS_KEY":42})"}) {
        SCOPED_TRACE(text);
        WriteFile(text);
        // Ignoring the file must not stop the environment from being read, so this value still
        // arrives.
        setenv(OnlineSettings::ADS_UNIT_ID, "unit", 1);
        const OnlineSettings settings = OnlineSettings::Load();
        EXPECT_TRUE(settings.AnalyticsKey.empty());
        EXPECT_EQ(settings.AdsUnitId, "unit");
        EXPECT_TRUE(logs().contains("settings.json is malformed and was ignored"));
    }
}

TEST_F(OnlineSettingsTest, CurrentIsLoadedOnceAndTestsMayReplaceIt) {
    setenv(OnlineSettings::ADS_APP_KEY, "first", 1);
    EXPECT_EQ(OnlineSettings::Current().AdsAppKey, "first");
    setenv(OnlineSettings::ADS_APP_KEY, "second", 1);
    // The change in the environment goes unnoticed because the value was cached by the first call.
    EXPECT_EQ(OnlineSettings::Current().AdsAppKey, "first");
    OnlineSettings replacement;
    replacement.AdsAppKey = "test";
    OnlineSettings::SetForTests(replacement);
    EXPECT_EQ(OnlineSettings::Current().AdsAppKey, "test");
    // Removing the replacement uncovers the cached value, still "first"; it does not cause a
    // reload.
    OnlineSettings::SetForTests(std::nullopt);
    EXPECT_EQ(OnlineSettings::Current().AdsAppKey, "first");
    // The restart discards the cache, so the next call reads the environment again and finds
    // "second".
    restartProcess();
    EXPECT_EQ(OnlineSettings::Current().AdsAppKey, "second");
}

}  // namespace
}  // namespace kvo::zeph::test
