/*
 * Exercises the privacy page, from which a player can change the consent given earlier. The page
 * remembers the consent it was opened with, opens the consent screen above itself for a new
 * answer, and on Done compares the two: a difference leads to a restart notice, while equal values
 * just close the page. The tests start from a record with both answers agreed and check the
 * record, the page's state and the restart log line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "app/consent/error_age_controller.hpp"
#include "app/consent/prompt_data_privacy_controller.hpp"
#include "app/dialogs/error_generic_controller.hpp"
#include "app/launch_data.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/services/device_controls.hpp"
#include "player/data/gdpr_consent_state.hpp"
#include "tests/game/app/consent/consent_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

using State = GDPRConsentState;

class PromptDataPrivacyTest : public ConsentTest {
protected:
    std::shared_ptr<PromptDataPrivacyController> page;

    void SetUp() override {
        // The base set-up must run first because it installs the record that the next lines
        // change.
        ConsentTest::SetUp();
        record().SetGDPRPrivacyConsentStatus(State::AGREED);
        record().SetGDPRConsentStatus(State::AGREED);
    }

    void OpenPage() {
        page = app().m_ContentManager->Show(std::make_shared<PromptDataPrivacyController>());
        ASSERT_TRUE(WaitPlayedIn(page, "privacy page"));
    }

    void Click(const std::string& path) {
        const platform::testkit::ClickResult result = ui().click(path);
        ASSERT_TRUE(result.ok()) << path << ": " << result.toString();
    }

    // Change consent, then answer on the consent screen above the page and wait for the page's
    // buttons to return.
    void ChangeConsent(const char* answerButton) {
        // The consent screen is read from the page directly after this click, so the click itself
        // must have created it.
        Click(PRIVACY_PAGE + "ButtonChangeConsent");
        std::shared_ptr<ErrorAgeController> age = page->AgeController();
        ASSERT_NE(age, nullptr);
        ASSERT_TRUE(WaitPlayedIn(age, "consent screen"));
        EXPECT_EQ(age->ContentGroupID(), "Gui ERROR");
        Click(CONSENT_SCREEN + answerButton);
        // The local pointer keeps the closed screen alive, so its disposal can be checked even
        // though the page has dropped its own reference by then.
        ASSERT_TRUE(WaitGone(age, "consent screen closed"));
        EXPECT_EQ(page->AgeController(), nullptr);
    }
};

TEST_F(PromptDataPrivacyTest, ChangedConsentShowsTheRestartNoticeAndThePageStays) {
    OpenPage();
    EXPECT_EQ(page->LaunchConsent(), State::AGREED);
    EXPECT_EQ(ui().text(PRIVACY_PAGE + "HeaderText"),
              app().m_LocaleManager->GetCopy("CP_GDPR_SETTINGS_HEADER"));

    Click(PRIVACY_PAGE + "ButtonChangeConsent");
    std::shared_ptr<ErrorAgeController> age = page->AgeController();
    ASSERT_TRUE(WaitPlayedIn(age, "consent screen"));
    // The consent screen sits above the page and takes its taps.
    EXPECT_EQ(ui().click(PRIVACY_PAGE + "ButtonDone").kind, platform::testkit::ClickResult::Kind::Blocked);
    Click(CONSENT_SCREEN + "ButtonClose");
    EXPECT_EQ(record().GDPRConsentStatus(), State::DENIED);
    ASSERT_TRUE(WaitGone(age, "consent screen closed"));

    // The consent is now DENIED against a launch value of AGREED, so Done must bring up the notice
    // instead of closing the page.
    Click(PRIVACY_PAGE + "ButtonDone");
    auto notice = app().OpenDialog();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->DataVO()->MessageTitle,
              app().m_LocaleManager->GetCopy("CP_MODAL_RESTART_PRIVACY_CHANGED_TITLE"));
    // Gives the page time in which it could have closed, so that the state check after it means
    // something.
    stepSeconds(1.0);
    EXPECT_EQ(page->State(), velmo::ContentState::PlayedIn);
    ASSERT_TRUE(stepUntil([&] { return notice->IsInteractive(); }, 120, "restart notice"));
    notice->PressButton(0);
    EXPECT_TRUE(stepUntil([&] { return logs().contains("[ZEPH] Restarting the app"); }, 120, "restart"));
}

// What counts is the final consent, not how often it was answered. In the second row it goes from
// AGREED to DENIED and back to AGREED, which equals the launch value, so Done closes the page
// without a notice.
TEST_F(PromptDataPrivacyTest, DoneClosesThePageWhenTheConsentEndsAsItStarted) {
    struct Case {
        const char* name;
        std::vector<const char*> answers;
    };
    const std::vector<Case> cases = {
        {"untouched", {}},
        {"changed and changed back", {"ButtonClose", "ButtonAgree"}},
        {"same answer again", {"ButtonAgree"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row ends at AGREED, so the next page opens with the same launch consent although
        // the record is shared.
        OpenPage();
        for (const char* answer : c.answers) ChangeConsent(answer);
        Click(PRIVACY_PAGE + "ButtonDone");
        ASSERT_TRUE(WaitGone(page, "privacy page closed"));
        EXPECT_EQ(record().GDPRConsentStatus(), State::AGREED);
        EXPECT_EQ(app().OpenDialog(), nullptr);
        EXPECT_FALSE(logs().contains("[ZEPH] Restarting the app"));
    }
}

TEST_F(PromptDataPrivacyTest, LinksOpenThePolicyTermsAndAccountDeletionPages) {
    platform::services::BrowserControl browser;
    OpenPage();
    Click(PRIVACY_PAGE + "ButtonPrivacyPolicy");
    Click(PRIVACY_PAGE + "ButtonTOS");
    Click(PRIVACY_PAGE + "ButtonDeleteAccount");
    auto launch = app().AppData()->Launch;
    EXPECT_EQ(browser.opened(),
              (std::vector<std::string>{launch->PrivacyPolicyURL, launch->TOSURL,
                                        PromptDataPrivacyController::ACCOUNT_DELETION_URL}));
    EXPECT_EQ(page->State(), velmo::ContentState::PlayedIn);
}

}  // namespace
}  // namespace kvo::zeph::test
