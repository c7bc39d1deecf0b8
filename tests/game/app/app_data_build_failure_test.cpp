// A content error in the app data build: nothing half-filled is kept, the error names the place,
// and the start-up stops at the fatal dialog instead of running on partial content.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/app_data.hpp"
#include "app/dialogs/error_generic_controller.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "framework/locale/locale_manager.hpp"
#include "run/definitions/detail/lookup.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {
namespace {

constexpr const char* kContentError = "[GameDefinition] - EpisodeDefinitions[0].BossID: no BossDefinition";

int g_Builds = 0;

// Fills part of the record, then meets a content error.
void BuildHalfAndFail(AppData& target) {
    ++g_Builds;
    target.Config = std::make_shared<ConfigData>();
    target.Copy.emplace();
    detail::FailContent(kContentError);
}

class AppDataBuildFailureTest : public ZephAppTest {
protected:
    void registerContent() override {
        ZephAppTest::registerContent();
        g_Builds = 0;
        ZEPHApplication::BuildAppData = &BuildHalfAndFail;
    }
};

TEST_F(AppDataBuildFailureTest, EveryCallThrowsTheErrorAndNoRecordIsKept) {
    for (int call = 0; call < 2; ++call) {
        try {
            app().AppData();
            FAIL() << "the app data was returned";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("[ZEPH] The built-in content does not build: ") + kContentError);
        }
    }
    EXPECT_EQ(g_Builds, 1) << "the failed build ran again";
    EXPECT_TRUE(logs().contains(kContentError));
}

class StartupWithBadContentTest : public AppDataBuildFailureTest {
protected:
    StartupWithBadContentTest() { runStartupFlow = true; }
};

TEST_F(StartupWithBadContentTest, StartUpReportsTheErrorAndRunsNoFurther) {
    ASSERT_TRUE(stepUntil([&] { return app().OpenDialog() != nullptr; }, 600, "fatal dialog"));
    EXPECT_EQ(app().OpenDialog()->DataVO()->Header, app().m_LocaleManager->GetCopy("CP_MODAL_FATAL_HEADER"));
    EXPECT_TRUE(logs().contains(kContentError));
    step(120);
    EXPECT_FALSE(app().UserDataIsInitialized());
    EXPECT_EQ(g_Builds, 1);
}

}  // namespace
}  // namespace kvo::zeph::test
