/*
 * Drives the account modal inside the running application with simulated clicks and typing, then
 * checks its panels, labels, error texts and lifetime. The fixture opens the modal either through
 * the save-progress prompt, which leaves a completion callback to count, or directly on a chosen
 * display state. Tests then reach parts by path and step frames until a fade or disposal is done.
 * The opening helpers contain fatal assertions, so they must be called inside
 * ASSERT_NO_FATAL_FAILURE, or a test would run on with a modal that never opened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "player/cloud/engine_services_api.hpp"
#include "player/data/account_util.hpp"
#include "player/data/gdpr_constants.hpp"
#include "player/data/user_data.hpp"
#include "tests/game/ui/menu/menu_prompt_test.hpp"
#include "ui/menu/modal_account_content.hpp"
#include "ui/menu/modal_account_controller.hpp"

namespace kvo::zeph::test {
namespace {

using State = ModalAccountController::DisplayState;

class ModalAccountTest : public MenuPromptTest<ModalAccountController> {
protected:
    // Counts calls of the completion callback handed to the save prompt, so it stays 0 in tests
    // that open the modal with OpenOn.
    int completions = 0;
    std::vector<std::string> journal;

    // Opens the modal the way the game does: through the save-your-progress prompt.
    void OpenThroughPrompt() {
        // Consent is recorded before the prompt is requested, so the modal opens with it already
        // given.
        app().UserData()->SetGDPRConsentStatus(GDPRConsentState::AGREED);
        AccountUtil::ShowUserSavePromptIfNeeded([this] { ++completions; }, false);
        // AccountUtil creates this controller, so the inherited Open() is not used. The base field
        // still has to be filled, because Part(), Content() and Closed() all read it.
        prompt = AccountUtil::AccountController();
        ASSERT_TRUE(prompt);
        ASSERT_TRUE(
            stepUntil([&] { return prompt->State() == velmo::ContentState::PlayedIn; }, 120, "played in"));
    }
    // The state given here also becomes the main panel, the one whose close button dismisses the
    // modal.
    void OpenOn(State state) {
        ASSERT_NO_FATAL_FAILURE(Open(std::make_shared<ModalAccountController>(state)));
    }
    std::string Part(const std::string& relative) const {
        return PathIn<ModalAccountContent>("Content/Panel/" + relative);
    }
    ModalAccountContent& Content() const { return *prompt->GetContent<ModalAccountContent>(); }
    // Typing adds to the text a field already holds. A test that wants to replace a value must
    // first clear the field with setText("").
    void Type(const std::string& field, const std::string& text) {
        ASSERT_TRUE(ui().type(Part(field), text)) << field;
    }
    // Waits for the controller to report the new state, then steps another 0.1 s so that the alpha
    // values and active flags compared by the callers have settled.
    void WaitForCrossFade(State state) {
        ASSERT_TRUE(stepUntil([&] { return prompt->CurrentState() == state; }, 60, "cross-fade"));
        stepSeconds(0.1f);
    }
};

// A hidden panel must be both inactive and at alpha 0.
TEST_F(ModalAccountTest, OpensOnTheConnectPanelAlone) {
    ASSERT_NO_FATAL_FAILURE(OpenThroughPrompt());
    EXPECT_EQ(prompt->ContentGroupID(), "Gui ACCOUNT");
    EXPECT_TRUE(ui().isVisible(Part("ConnectContent")));
    // The two panels have different types, so the casts give the initializer list one common
    // element type.
    for (AbstractAccountPanel* hidden :
         {static_cast<AbstractAccountPanel*>(Content().LoginContent.get()),
          static_cast<AbstractAccountPanel*>(Content().RegisterContent.get())}) {
        EXPECT_FALSE(hidden->object().activeSelf());
        EXPECT_FLOAT_EQ(hidden->CanvasGroup->alpha(), 0.0f);
    }
    EXPECT_EQ(ui().text(Part("ConnectContent/HeaderText")), "CONNECT");
    // The register button carries the same label as the login button, so the path is what tells
    // the two apart.
    EXPECT_EQ(ui().text(Part("ConnectContent/RegisterButton")), "LOGIN");
    EXPECT_EQ(ui().text(Part("ConnectContent/LoginButton")), "LOGIN");
}

// Each of the connect panel's buttons closes the modal; register and login then start the link.
class ModalAccountConnectTest : public ModalAccountTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ModalAccountConnectTest, ConnectButtonsCloseTheModalAndEndThePrompt) {
    ASSERT_NO_FATAL_FAILURE(OpenThroughPrompt());
    // Subscribed after opening, so the journal holds only what the click causes.
    prompt->OnModalDismissed.add([this] { journal.push_back("dismissed"); });
    ASSERT_TRUE(ui().click(Part(std::string("ConnectContent/") + GetParam())));
    // The dismissal, the completion and the release of AccountUtil's controller are all expected
    // as soon as the click returns. Only the disposal is given further frames.
    EXPECT_EQ(journal, std::vector<std::string>{"dismissed"});
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(AccountUtil::AccountController(), nullptr);
    ASSERT_TRUE(Closed());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ModalAccountConnectTest,
                         ::testing::Values("CloseButton", "RegisterButton", "LoginButton"),
                         [](const auto& info) { return std::string(info.param); });

// One login attempt with its expected outcome. An empty email or password means that the field is
// left untouched, and an empty error means that no message is shown.
struct PasswordCase {
    const char* name;
    const char* email;
    const char* password;
    bool loginEnabled;
    const char* error;
};

class ModalAccountLoginTest : public ModalAccountTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(ModalAccountLoginTest, LoginFormValidatesAsThePlayerTypes) {
    const PasswordCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenOn(State::LOGIN));
    // The button starts disabled, before anything has been typed.
    EXPECT_FALSE(Content().LoginContent->LoginButton->isInteractable());
    if (c.email[0]) {
        ASSERT_NO_FATAL_FAILURE(Type("LoginContent/EmailField", c.email));
    }
    if (c.password[0]) {
        ASSERT_NO_FATAL_FAILURE(Type("LoginContent/PasswordField", c.password));
    }
    EXPECT_EQ(Content().LoginContent->LoginButton->isInteractable(), c.loginEnabled);
    EXPECT_EQ(ui().text(Part("LoginContent/ErrorText")), c.error);
    // A click on a disabled button reports failure, so its result has to match loginEnabled. For
    // "abcde" the click must be refused.
    ASSERT_TRUE(ui().click(Part("LoginContent/LoginButton")).ok() == c.loginEnabled);
    EXPECT_FALSE(prompt->IsDisposed()) << "login does nothing";
}

// Six characters are just enough and five are one too few. The address without a dot in its domain
// yields only the email message, although the password is empty too, so an untouched password adds
// no error. Upper case in an address is accepted.
INSTANTIATE_TEST_SUITE_P(
    Entries, ModalAccountLoginTest,
    ::testing::Values(PasswordCase{"SixCharacters", "me@example.com", "abcdef", true, ""},
                      PasswordCase{"FiveCharacters", "me@example.com", "abcde", false,
                                   "* <color=#FF4400>PASSWORD MUST BE AT LEAST 6 CHARACTERS LONG</color>"},
                      PasswordCase{"BadAddress", "me@example", "", false,
                                   "* <color=#FF4400>EMAIL IS INVALID</color>"},
                      PasswordCase{"UpperCaseAddress", "ME@EXAMPLE.COM", "abcdef", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Every failed rule ends with a line break here, the last one included, unlike the single message
// of the login form. The confirm-password field is still empty at the first check and adds no
// line.
TEST_F(ModalAccountTest, RegisterFormListsEachFailedRuleOnItsOwnLine) {
    ASSERT_NO_FATAL_FAILURE(OpenOn(State::REGISTER));
    EXPECT_EQ(ui().text(Part("RegisterContent/HeaderText")), "LOGIN");
    ASSERT_NO_FATAL_FAILURE(Type("RegisterContent/UsernameField", "nubbo"));
    ASSERT_NO_FATAL_FAILURE(Type("RegisterContent/EmailField", "me@example.com"));
    ASSERT_NO_FATAL_FAILURE(Type("RegisterContent/ConfirmEmailField", "you@example.com"));
    ASSERT_NO_FATAL_FAILURE(Type("RegisterContent/PasswordField", "abc"));
    EXPECT_EQ(ui().text(Part("RegisterContent/ErrorText")),
              "* <color=#FF4400>EMAILS DON'T MATCH</color>\n"
              "* <color=#FF4400>PASSWORD MUST BE AT LEAST 6 CHARACTERS LONG</color>\n");
    EXPECT_FALSE(Content().RegisterContent->SubmitButton->isInteractable());

    Content().RegisterContent->ConfirmEmailField->setText("");
    ASSERT_NO_FATAL_FAILURE(Type("RegisterContent/ConfirmEmailField", "me@example.com"));
    Content().RegisterContent->PasswordField->setText("");
    ASSERT_NO_FATAL_FAILURE(Type("RegisterContent/PasswordField", "abcdef"));
    ASSERT_NO_FATAL_FAILURE(Type("RegisterContent/ConfirmPasswordField", "abcdef"));
    EXPECT_EQ(ui().text(Part("RegisterContent/ErrorText")), "");
    EXPECT_TRUE(Content().RegisterContent->SubmitButton->isInteractable());
}

// Opening on LOGIN makes that the main panel, so CONNECT is only a detour. Closing the detour must
// fade back without a dismissal.
TEST_F(ModalAccountTest, ClosingAPanelThatIsNotTheMainOneCrossFadesBack) {
    ASSERT_NO_FATAL_FAILURE(OpenOn(State::LOGIN));
    int dismissed = 0;
    prompt->OnModalDismissed.add([&] { ++dismissed; });
    prompt->SetState(State::CONNECT);
    ASSERT_NO_FATAL_FAILURE(WaitForCrossFade(State::CONNECT));
    EXPECT_FALSE(Content().LoginContent->object().activeSelf());
    EXPECT_FLOAT_EQ(Content().ConnectContent->CanvasGroup->alpha(), 1.0f);

    // Not the main panel: its close returns to the login panel.
    ASSERT_TRUE(ui().click(Part("ConnectContent/CloseButton")));
    ASSERT_NO_FATAL_FAILURE(WaitForCrossFade(State::LOGIN));
    EXPECT_EQ(dismissed, 0);
    EXPECT_TRUE(ui().isVisible(Part("LoginContent")));
    EXPECT_FALSE(Content().ConnectContent->object().activeSelf());

    // The main panel is showing again, so the same kind of button now dismisses the modal.
    ASSERT_TRUE(ui().click(Part("LoginContent/CloseButton")));
    EXPECT_EQ(dismissed, 1);
    ASSERT_TRUE(Closed());
}

}  // namespace
}  // namespace kvo::zeph::test
