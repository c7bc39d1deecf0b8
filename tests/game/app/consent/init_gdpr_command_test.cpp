/*
 * Drives the consent step as a command of its own, over a user record that each test controls, and
 * checks what it asks, what it stores and when it reports completion. Run executes a new command,
 * the wait helpers step until its current screen has played in, and clicks then go through the
 * interface driver. The order matters: the consent screen comes only once the policy is accepted,
 * and a click during a screen's play-in records nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "app/consent/error_age_controller.hpp"
#include "app/consent/error_privacy_consent_controller.hpp"
#include "app/consent/init_gdpr_command.hpp"
#include "app/dialogs/error_generic_controller.hpp"
#include "app/launch_data.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/services/consent_service.hpp"
#include "platform/services/device_controls.hpp"
#include "platform/services/services_system.hpp"
#include "player/data/gdpr_consent_state.hpp"
#include "tests/game/app/consent/consent_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

using platform::services::ConsentIntent;
using State = GDPRConsentState;

class InitGDPRCommandTest : public ConsentTest {
protected:
    // Held by the fixture because the step goes on over later frames, and the tests read its
    // current screens from it.
    std::shared_ptr<InitGDPRCommand> command;
    bool completed = false;

    // Each call replaces the previous command. The completion flag is not reset here, so a test
    // that runs twice clears it first. The handler is attached before Execute because the command
    // can complete inside that call, as it does when both answers are already stored.
    void Run() {
        command = std::make_shared<InitGDPRCommand>();
        command->OnComplete.add([this](void*, const velmo::EventArgs&) { completed = true; });
        command->Execute();
    }

    // Clicks through the UI, as the player would.
    void Click(const std::string& path) {
        const platform::testkit::ClickResult result = ui().click(path);
        ASSERT_TRUE(result.ok()) << path << ": " << result.toString();
    }

    // Reads the controller at once, so Run must already have created the notice. A null notice
    // never counts as played in: the expectation fails when the wait runs out, and the null goes
    // back to the caller.
    std::shared_ptr<ErrorPrivacyConsentController> WaitForPrivacyNotice() {
        auto notice = command->PrivacyConsentController();
        EXPECT_TRUE(WaitPlayedIn(notice, "privacy notice"));
        return notice;
    }
    // The controller can still be null just after the policy is accepted, so its existence is
    // awaited first and its play-in second; fetching it before the first wait could hand a null
    // screen to the second.
    std::shared_ptr<ErrorAgeController> WaitForConsentScreen() {
        EXPECT_TRUE(
            stepUntil([&] { return command->AgeController() != nullptr; }, 60, "consent screen shown"));
        auto age = command->AgeController();
        EXPECT_TRUE(WaitPlayedIn(age, "consent screen"));
        return age;
    }

    bool RestartFollows() {
        return stepUntil([&] { return logs().contains("[ZEPH] Restarting the app"); }, 120, "restart");
    }
};

// Both rounds accept the policy and differ only in the second answer. With ButtonClose the record
// ends at policy AGREED and consent DENIED, and the consent service holds Denied for both ads and
// analytics.
TEST_F(InitGDPRCommandTest, FirstStartAsksForThePolicyThenTheConsent) {
    struct Case {
        const char* button;
        State consent;
        ConsentIntent intent;
    };
    for (const Case& c : {Case{"ButtonAgree", State::AGREED, ConsentIntent::Granted},
                          Case{"ButtonClose", State::DENIED, ConsentIntent::Denied}}) {
        SCOPED_TRACE(c.button);
        // Without a new record the second round would find the first round's answers and complete
        // without asking anything.
        app().SetUserData(std::make_shared<UserData>());
        completed = false;
        Run();
        auto notice = WaitForPrivacyNotice();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(Active("Gui ERROR"), notice);
        EXPECT_EQ(ui().text(PRIVACY_NOTICE + "HeaderText"),
                  app().m_LocaleManager->GetCopy("CP_GDPR_POLICY_HEADER"));
        EXPECT_EQ(ui().text(PRIVACY_NOTICE + "ButtonAccept"), "I ACCEPT");

        Click(PRIVACY_NOTICE + "ButtonAccept");
        EXPECT_EQ(record().GDPRPrivacyConsentStatus(), State::AGREED);
        EXPECT_EQ(record().GDPRConsentStatus(), State::NOT_ANSWERED);
        auto age = WaitForConsentScreen();
        ASSERT_NE(age, nullptr);
        // The two screens follow each other in the same group, so the notice must be gone by the
        // time the consent screen has played in.
        EXPECT_TRUE(notice->IsDisposed());
        EXPECT_FALSE(completed);
        EXPECT_EQ(ui().text(CONSENT_SCREEN + "MessageText"),
                  "I Agree that I am 13 or older and I agree to targeted ads.");

        Click(CONSENT_SCREEN + c.button);
        EXPECT_EQ(record().GDPRConsentStatus(), c.consent);
        // The service already holds the answer right after the click, while the command itself is
        // still waiting for the screen to close.
        const platform::services::ConsentState engineConsent = platform::services::consent().current();
        EXPECT_EQ(engineConsent.ads, c.intent);
        EXPECT_EQ(engineConsent.analytics, c.intent);
        // The step ends once the consent screen has played out.
        EXPECT_FALSE(completed);
        ASSERT_TRUE(stepUntil([&] { return completed; }, 60, "command complete"));
        EXPECT_TRUE(age->IsDisposed());
        EXPECT_EQ(Active("Gui ERROR"), nullptr);
        EXPECT_EQ(record().GDPRPrivacyConsentStatus(), State::AGREED);

        // The next start with this record does not ask again.
        completed = false;
        // No frame is stepped between Run and the check, so completion has to happen inside
        // Execute. The steps afterwards give a screen that was wrongly queued time to appear.
        Run();
        EXPECT_TRUE(completed);
        step(3);
        EXPECT_EQ(Active("Gui ERROR"), nullptr);
    }
}

// Each row stores two answers and a network state, then checks every possible outcome, so exactly
// the expected one may hold. For example, policy AGREED with consent NOT_ANSWERED and no network
// must show the consent screen, with no completion, no notice and no offline dialog.
TEST_F(InitGDPRCommandTest, StoredAnswersDecideWhatIsAsked) {
    enum class Expect { Completes, ConsentScreen, PrivacyNotice, OfflineDialog };
    struct Case {
        State policy, consent;
        bool online;
        Expect expect;
    };
    const std::vector<Case> cases = {
        {State::AGREED, State::AGREED, true, Expect::Completes},
        {State::AGREED, State::DENIED, false, Expect::Completes},
        {State::AGREED, State::NOT_ANSWERED, true, Expect::ConsentScreen},
        // Once the policy is accepted the consent screen needs no network.
        {State::AGREED, State::NOT_ANSWERED, false, Expect::ConsentScreen},
        // A refused consent does not stand in for the policy.
        {State::NOT_ANSWERED, State::DENIED, true, Expect::PrivacyNotice},
        {State::NOT_ANSWERED, State::NOT_ANSWERED, false, Expect::OfflineDialog},
    };
    for (const Case& c : cases) {
        // The loop variable is a reference into the vector, so subtracting the start of its data
        // gives the row index: the third row is traced as 2.
        SCOPED_TRACE(int(&c - cases.data()));
        auto fresh = std::make_shared<UserData>();
        fresh->SetGDPRPrivacyConsentStatus(c.policy);
        fresh->SetGDPRConsentStatus(c.consent);
        app().SetUserData(fresh);
        app().IsConnectedToNetwork = c.online;
        completed = false;
        Run();
        step(5);
        EXPECT_EQ(completed, c.expect == Expect::Completes);
        auto active = Active("Gui ERROR");
        // The null check is needed because an empty group and a controller that was never created
        // are both null and would compare equal, making a completed run look like a shown screen.
        EXPECT_EQ(active != nullptr && active == command->AgeController(), c.expect == Expect::ConsentScreen);
        EXPECT_EQ(active != nullptr && active == command->PrivacyConsentController(),
                  c.expect == Expect::PrivacyNotice);
        EXPECT_EQ(app().OpenDialog(ZEPHApplication::NO_CONNECTION_DIALOG_GROUP) != nullptr,
                  c.expect == Expect::OfflineDialog);
        // Nothing was answered for the player.
        EXPECT_EQ(record().GDPRPrivacyConsentStatus(), c.policy);
        EXPECT_EQ(record().GDPRConsentStatus(), c.consent);
        // The rows share one application, so the command and both groups are emptied and given
        // time to settle; a screen or dialog left over would otherwise be counted in the next row.
        command->Dispose();
        app().m_ContentManager->Clear("Gui ERROR");
        app().m_ContentManager->Clear(ZEPHApplication::NO_CONNECTION_DIALOG_GROUP);
        step(30);
    }
}

// Follows the offline path to its end: the command never completes, and the way out is a restart
// reached through two dialogs.
TEST_F(InitGDPRCommandTest, OfflineBeforeThePolicyHaltsAtARetryThatRestarts) {
    app().IsConnectedToNetwork = false;
    Run();
    auto dialog = app().OpenDialog(ZEPHApplication::NO_CONNECTION_DIALOG_GROUP);
    ASSERT_NE(dialog, nullptr);
    const velmo::LocaleManager& copy = *app().m_LocaleManager;
    EXPECT_EQ(dialog->DataVO()->Header, copy.GetCopy("CP_MODAL_OFFLINE_HEADER"));
    EXPECT_EQ(dialog->DataVO()->MessageTitle, copy.GetCopy("CP_MODAL_OFFLINE_PRIVACY_TITLE"));
    EXPECT_EQ(dialog->DataVO()->MessageBody, copy.GetCopy("CP_MODAL_OFFLINE_PRIVACY_BODY"));
    ASSERT_EQ(dialog->DataVO()->Buttons.size(), 1u);  // no way to go on offline
    EXPECT_EQ(dialog->DataVO()->Buttons[0]->Text, copy.GetCopy("CP_MODAL_BUTTON_RETRY"));
    // Time passes with the dialog left unanswered, to show that the step neither completes nor
    // brings up a consent screen by itself.
    stepSeconds(2.0);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Active("Gui ERROR"), nullptr);

    // Retry leads through the new-connection notice to the restart.
    PressDialogButton(ZEPHApplication::NO_CONNECTION_DIALOG_GROUP, 0);
    auto notice = app().OpenDialog();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->DataVO()->MessageTitle, copy.GetCopy("CP_MODAL_RESTART_NEW_CONNECTION_TITLE"));
    // Retry alone has not asked for a restart yet; that takes the button on the second dialog.
    EXPECT_EQ(app().RestartRequests(), 0);
    ASSERT_TRUE(stepUntil([&] { return notice->IsInteractive(); }, 120, "restart notice"));
    notice->PressButton(0);
    EXPECT_TRUE(RestartFollows());
    EXPECT_FALSE(completed);
}

TEST_F(InitGDPRCommandTest, ButtonsAnswerOnlyAfterThePlayIn) {
    Run();
    auto notice = command->PrivacyConsentController();
    ASSERT_TRUE(
        stepUntil([&] { return notice->State() == velmo::ContentState::PlayingIn; }, 60, "playing in"));
    // Click asserts that the press lands, so the unchanged record shows that the screen ignored
    // it, not that the pointer missed. The same click after the play-in is accepted.
    Click(PRIVACY_NOTICE + "ButtonAccept");
    EXPECT_EQ(record().GDPRPrivacyConsentStatus(), State::NOT_ANSWERED);
    ASSERT_TRUE(WaitPlayedIn(notice, "privacy notice"));
    Click(PRIVACY_NOTICE + "ButtonAccept");
    EXPECT_EQ(record().GDPRPrivacyConsentStatus(), State::AGREED);

    ASSERT_TRUE(stepUntil([&] { return command->AgeController() != nullptr; }, 60, "consent screen shown"));
    auto age = command->AgeController();
    ASSERT_TRUE(stepUntil([&] { return age->State() == velmo::ContentState::PlayingIn; }, 60, "playing in"));
    Click(CONSENT_SCREEN + "ButtonClose");
    EXPECT_EQ(record().GDPRConsentStatus(), State::NOT_ANSWERED);
    ASSERT_TRUE(WaitPlayedIn(age, "consent screen"));
    Click(CONSENT_SCREEN + "ButtonClose");
    // The first answer stands; the screen is already closing.
    Click(CONSENT_SCREEN + "ButtonAgree");
    EXPECT_EQ(record().GDPRConsentStatus(), State::DENIED);
}

TEST_F(InitGDPRCommandTest, LinksOpenTheAppDataPagesOnlyWhenTheyAreWebAddresses) {
    platform::services::BrowserControl browser;
    Run();
    WaitForPrivacyNotice();
    auto launch = app().AppData()->Launch;
    Click(PRIVACY_NOTICE + "ButtonPrivacyPolicy");
    Click(PRIVACY_NOTICE + "ButtonTOS");
    // Comparing whole lists checks the order of the two pages as well as their addresses, and that
    // nothing else was opened.
    EXPECT_EQ(browser.opened(), (std::vector<std::string>{launch->PrivacyPolicyURL, launch->TOSURL}));

    // Changed while the notice is open, so the addresses have to be read at the click and not when
    // the screen was built. The count below stays at 2, the pages opened earlier, because neither
    // new value may reach the browser.
    launch->PrivacyPolicyURL = "javascript:alert(1)";
    launch->TOSURL = "";
    Click(PRIVACY_NOTICE + "ButtonPrivacyPolicy");
    Click(PRIVACY_NOTICE + "ButtonTOS");
    EXPECT_EQ(browser.opened().size(), 2u);
    EXPECT_TRUE(logs().contains("The privacy policy address is not an http or https address"));
    EXPECT_TRUE(logs().contains("The terms of service address is not an http or https address"));
    // The links record nothing.
    EXPECT_EQ(record().GDPRPrivacyConsentStatus(), State::NOT_ANSWERED);
    EXPECT_EQ(Active("Gui ERROR"), command->PrivacyConsentController());
}

}  // namespace
}  // namespace kvo::zeph::test
