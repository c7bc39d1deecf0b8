/*
 * Checks how an email is masked, what each consent state permits, and how a player is asked to
 * link an account before the caller continues. The first two are plain tables that need no app.
 * The prompt tests share a fixture that installs a fresh user record and counts completion
 * callbacks; they change the record, open the prompt and play the player's part. An upgraded
 * account completes at once, missing consent leads to an age dialog, and otherwise the account
 * modal opens, followed by a reminder if the prompt is important. Each prompt has to complete
 * exactly once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/dialogs/error_generic_controller.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/services/consent_service.hpp"
#include "player/data/account_util.hpp"
#include "player/data/gdpr_consent_state_extensions.hpp"
#include "player/data/gdpr_constants.hpp"
#include "player/data/user_data.hpp"
#include "tests/game/app/zeph_app_test.hpp"
#include "ui/menu/modal_account_controller.hpp"

namespace kvo::zeph::test {
namespace {

using platform::services::ConsentIntent;

TEST(AccountUtilHideEmail, MasksTheLocalPart) {
    struct Case {
        std::string in;
        std::string out;
    };
    // The first and last characters of the local part stay, with one star fewer than it has
    // characters between them: "abcd" gives three stars, "ab" gives one. A single letter is both
    // first and last, so "a" becomes "aa" with no star. The accented name has seven characters in
    // eight bytes and gets six stars.
    const Case cases[] = {
        {"abcd@mail.com", "a***d@mail.com"},
        {"ab@mail.com", "a*b@mail.com"},
        {"a@mail.com", "aa@mail.com"},
        {"abc@d@e", "a**c@d@e"},  // the first at sign splits
        // Nothing to mask: the value comes back as it is.
        {"", ""},
        {"no-at-sign", "no-at-sign"},
        {"@mail.com", "@mail.com"},
        // Characters, not bytes: a multi-byte first letter stays whole.
        {"\xC3\xA9tienne@x.fr", "\xC3\xA9******e@x.fr"},
    };
    for (const Case& c : cases) EXPECT_EQ(AccountUtil::HideEmail(c.in), c.out) << "input: " << c.in;
}

TEST(AccountUtilConsent, RulesAndEngineMapping) {
    struct Case {
        GDPRConsentState state;
        ConsentIntent intent;
        // Pins the number behind the enumerator, so renumbering the enum fails here even while the
        // names still match.
        int intentValue;
        bool allowed;
    };
    const Case cases[] = {
        {GDPRConsentState::NOT_ANSWERED, ConsentIntent::Unspecified, 0, false},
        {GDPRConsentState::AGREED, ConsentIntent::Granted, 1, true},
        {GDPRConsentState::DENIED, ConsentIntent::Denied, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        EXPECT_EQ(GDPRConsentStateExtensions::ToEngineConsent(c.state), c.intent);
        EXPECT_EQ(int(GDPRConsentStateExtensions::ToEngineConsent(c.state)), c.intentValue);
        // Ads and account creation follow the same column: only AGREED allows them, and an
        // unanswered question counts as a refusal.
        EXPECT_EQ(GDPRConstants::CanUserConsentToAds(c.state), c.allowed);
        EXPECT_EQ(GDPRConstants::CanUserCreateAnAccount(c.state), c.allowed);
    }
}

class AccountPromptTest : public ZephAppTest {
protected:
    void SetUp() override {
        ZephAppTest::SetUp();
        // The app and the fixture share this record, so a test can change consent or the upgraded
        // flag through it, even while a prompt is open.
        record = std::make_shared<UserData>();
        app().SetUserData(record);
    }

    void Prompt(bool isImportant) {
        AccountUtil::ShowUserSavePromptIfNeeded([this] { ++completions; }, isImportant);
    }
    std::shared_ptr<ErrorGenericController> Dialog() { return app().OpenDialog(); }
    static std::string Copy(const std::string& key) {
        return ZEPHApplication::Instance()->m_LocaleManager->GetCopy(key);
    }
    static bool HeaderIs(const std::shared_ptr<ErrorGenericController>& dialog, const std::string& key) {
        // A null dialog gives false instead of a crash, so callers can assert on the header
        // without a check of their own.
        return dialog && dialog->DataVO()->Header == Copy(key);
    }
    void DismissModal() {
        auto modal = AccountUtil::AccountController();
        // An assertion in a helper leaves only the helper; the calling test carries on and fails
        // at its later checks.
        ASSERT_TRUE(modal);
        modal->Dismiss();
    }

    std::shared_ptr<UserData> record;
    // A counter rather than a flag, so that a callback run twice is noticed too.
    int completions = 0;
};

TEST_F(AccountPromptTest, UpgradedAccountCompletesAtOnce) {
    record->SetIsUpgradedAccount(true);
    for (bool important : {false, true}) {
        completions = 0;
        Prompt(important);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(AccountUtil::AccountController(), nullptr);
    }
}

TEST_F(AccountPromptTest, WithoutConsentTheAgeDialogShows) {
    // Not having answered and having refused must lead to the same dialog. The counter is reset
    // for each state because both rounds use one fixture.
    for (GDPRConsentState state : {GDPRConsentState::NOT_ANSWERED, GDPRConsentState::DENIED}) {
        SCOPED_TRACE(int(state));
        record->SetGDPRConsentStatus(state);
        completions = 0;
        Prompt(true);
        auto dialog = Dialog();
        ASSERT_TRUE(HeaderIs(dialog, "CP_NOT_OLD_ENOUGH_HEADER"));
        EXPECT_EQ(dialog->DataVO()->MessageBody, Copy("CP_NOT_OLD_ENOUGH_MESSAGE"));
        ASSERT_EQ(dialog->DataVO()->Buttons.size(), 1u);
        EXPECT_EQ(AccountUtil::AccountController(), nullptr);
        EXPECT_EQ(completions, 0);
        // The button is pressed only once the dialog accepts input, which takes some frames after
        // it opens.
        ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "dialog"));
        dialog->PressButton(0);
        // The press itself does not complete the prompt; the callback comes during the second
        // stepped next, and no account modal follows.
        EXPECT_EQ(completions, 0);
        stepSeconds(1.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(AccountUtil::AccountController(), nullptr);
    }
}

TEST_F(AccountPromptTest, PromptOpensTheConnectPageAndCompletesOnDismissal) {
    record->SetGDPRConsentStatus(GDPRConsentState::AGREED);
    Prompt(false);
    auto modal = AccountUtil::AccountController();
    ASSERT_TRUE(modal);
    EXPECT_EQ(modal->CurrentState(), ModalAccountController::DisplayState::CONNECT);
    EXPECT_EQ(completions, 0);
    modal->Dismiss();
    // Dismissing the modal runs the callback directly, without a frame in between. As the prompt
    // was not important, no reminder opens.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(AccountUtil::AccountController(), nullptr);
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(AccountPromptTest, ImportantPromptRemindsOnceThenCompletes) {
    record->SetGDPRConsentStatus(GDPRConsentState::AGREED);
    Prompt(true);
    DismissModal();
    // For an important prompt the first dismissal is not the end: the reminder takes its place and
    // the callback is held back.
    EXPECT_EQ(completions, 0);
    auto reminder = Dialog();
    ASSERT_TRUE(HeaderIs(reminder, "CP_IMPORTANT_ACCOUNT_CREATION_HEADER"));
    EXPECT_EQ(reminder->DataVO()->SpriteName, "NubboLogin");
    EXPECT_EQ(reminder->DataVO()->SpriteLibrary, "LibraryGenericDialogSpritesAssets");
    ASSERT_EQ(reminder->DataVO()->Buttons.size(), 2u);

    ASSERT_TRUE(stepUntil([&] { return reminder->IsInteractive(); }, 120, "reminder"));
    reminder->PressButton(0);  // OK: ask once more
    stepSeconds(1.0f);
    EXPECT_TRUE(AccountUtil::AccountController());
    EXPECT_EQ(completions, 0);
    DismissModal();
    // The second dismissal completes without another reminder, so the player is reminded once at
    // most.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(AccountPromptTest, ReminderEndsWithNoThanksOrAfterLinking) {
    record->SetGDPRConsentStatus(GDPRConsentState::AGREED);
    Prompt(true);
    DismissModal();
    auto reminder = Dialog();
    ASSERT_TRUE(reminder);
    ASSERT_TRUE(stepUntil([&] { return reminder->IsInteractive(); }, 120, "reminder"));
    reminder->PressButton(1);  // no thanks
    stepSeconds(1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(AccountUtil::AccountController(), nullptr);

    // Linked while the modal was open: no reminder.
    Prompt(true);
    // Set after the prompt has opened, so the flag must be read again at dismissal. The count goes
    // from 1 to 2 because the fixture's counter still holds the completion of the first prompt.
    record->SetIsUpgradedAccount(true);
    DismissModal();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Dialog(), nullptr);
}

}  // namespace
}  // namespace kvo::zeph::test
