/*
 * Runs the application through its own start-up and answers the two consent screens as they come
 * up. The test waits for each screen in turn, clicks its accepting button and reads the stored
 * answer back, using the splash-screen log line as the sign of whether the start has moved past
 * the consent step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/consent/error_age_controller.hpp"
#include "app/consent/error_privacy_consent_controller.hpp"
#include "player/data/gdpr_consent_state.hpp"
#include "player/data/user_data.hpp"
#include "tests/game/app/consent/consent_test_fixture.hpp"

namespace kvo::zeph::test {
namespace {

// The real start: the preloader's sequence reaches the consent step with a fresh record.
class FirstStartConsentTest : public ConsentAppTest {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the flag is already set when the
    // base fixtures run theirs.
    FirstStartConsentTest() { runStartupFlow = true; }

    template <typename T>
    std::shared_ptr<T> WaitForScreen(const char* what) {
        // Lives outside the predicate so that the screen seen on the last step can be returned; it
        // stays null while the group is missing, empty or showing a screen of another type.
        std::shared_ptr<T> screen;
        stepUntil(
            [&] {
                velmo::ContentGroup* group = app().GetContentGroup("Gui ERROR");
                screen = std::dynamic_pointer_cast<T>(group ? group->ActiveController() : nullptr);
                return screen && screen->State() == velmo::ContentState::PlayedIn;
            },
            3600, what);
        return screen;
    }
};

TEST_F(FirstStartConsentTest, FirstStartAsksBothQuestionsThenGoesOn) {
    ASSERT_NE(WaitForScreen<ErrorPrivacyConsentController>("privacy notice"), nullptr);
    EXPECT_FALSE(logs().contains("Dispatching Splash Screens"));
    ASSERT_TRUE(ui().click(PRIVACY_NOTICE + "ButtonAccept"));
    ASSERT_NE(WaitForScreen<ErrorAgeController>("consent screen"), nullptr);
    EXPECT_EQ(app().UserData()->GDPRPrivacyConsentStatus(), GDPRConsentState::AGREED);
    EXPECT_FALSE(logs().contains("Dispatching Splash Screens"));
    ASSERT_TRUE(ui().click(CONSENT_SCREEN + "ButtonAgree"));
    EXPECT_EQ(app().UserData()->GDPRConsentStatus(), GDPRConsentState::AGREED);
    // The start goes on past the consent step.
    EXPECT_TRUE(
        stepUntil([&] { return logs().contains("Dispatching Splash Screens"); }, 600, "start goes on"));
}

}  // namespace
}  // namespace kvo::zeph::test
