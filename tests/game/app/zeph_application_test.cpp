#include <gtest/gtest.h>

#include "app/dialogs/error_generic_controller.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "framework/locale/locale_manager.hpp"
#include "player/data/user_data.hpp"
#include "player/persistence/save_manager.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {
namespace {

class ZEPHApplicationTest : public ZephAppTest {};

TEST_F(ZEPHApplicationTest, EnvironmentPrefixes) {
    EXPECT_EQ(ZEPHApplication::GetEnvironmentFilePathPrefix(EnvironmentType::DEV), "/DEV_");
    EXPECT_EQ(ZEPHApplication::GetEnvironmentFilePathPrefix(EnvironmentType::QA), "/QA_");
    EXPECT_EQ(app().EnvironmentFilePathPrefix(), "/PROD_");
    EXPECT_THROW(ZEPHApplication::GetEnvironmentFilePathPrefix(EnvironmentType(7)), std::invalid_argument);
}

TEST_F(ZEPHApplicationTest, ReadingTheRecordBeforeInstallLogsAndOpensTheFatalDialog) {
    EXPECT_FALSE(app().UserDataIsInitialized());
    auto throwaway = app().UserData();
    ASSERT_NE(throwaway, nullptr);
    EXPECT_FALSE(app().UserDataIsInitialized());
    auto dialog = app().OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->DataVO()->Buttons.size(), 1u);

    auto record = std::make_shared<UserData>();
    app().SetUserData(record);
    EXPECT_EQ(app().UserData(), record);
    EXPECT_TRUE(SaveManager::INITIAL_USERDATA_SET);
}

TEST_F(ZEPHApplicationTest, DialogCallbackRunsAfterCloseAndMayOpenAnother) {
    app().m_LocaleManager->SetCopy("KEY_OK", "Ok");
    std::vector<std::string> journal;
    auto first = app().ShowGenericError(
        ErrorGenericDataVO::Create()->AddHeaderRaw("first")->AddWhiteButtonWithCopy("KEY_OK", [&] {
            journal.push_back(app().OpenDialog() ? "busy" : "free");
            app().ShowGenericError(ErrorGenericDataVO::Create()->AddHeaderRaw("second"));
        }));
    EXPECT_EQ(first->DataVO()->Buttons[0]->Text, "Ok");
    ASSERT_TRUE(stepUntil([&] { return first->IsInteractive(); }, 120, "dialog"));
    first->PressButton(0);
    first->PressButton(0);
    EXPECT_TRUE(journal.empty());
    stepSeconds(1.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"free"});
    ASSERT_NE(app().OpenDialog(), nullptr);
    EXPECT_EQ(app().OpenDialog()->DataVO()->Header, "second");
}

TEST_F(ZEPHApplicationTest, ReplacingADialogRunsNoCallbackAndMissingCopyIsMarked) {
    bool called = false;
    auto first = app().ShowGenericError(
        ErrorGenericDataVO::Create()->AddBlackButtonWithCopy("NOPE", [&] { called = true; }));
    EXPECT_EQ(first->DataVO()->Buttons.size(), 1u);
    ASSERT_TRUE(stepUntil([&] { return first->IsInteractive(); }, 120, "dialog"));
    auto second = app().ShowGenericError(ErrorGenericDataVO::Create()->AddHeaderKey("MISSING"));
    EXPECT_EQ(app().OpenDialog(), second);
    first->PressButton(0);
    stepSeconds(1.0f);
    EXPECT_FALSE(first->IsOpen());
    EXPECT_FALSE(called);
    EXPECT_EQ(app().OpenDialog()->DataVO()->Header, " !!! NO COPY !!! MISSING !!! NO COPY !!! ");
}

TEST_F(ZEPHApplicationTest, SecondFatalErrorRestartsAtOnce) {
    app().ShowFatalError(false);
    EXPECT_EQ(app().RestartRequests(), 0);
    app().ShowFatalError(false);
    EXPECT_EQ(app().RestartRequests(), 1);
}

}  // namespace
}  // namespace kvo::zeph::test
