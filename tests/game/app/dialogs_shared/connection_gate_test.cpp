/*
 * Checks the gate that lets a feature open only with a network connection. Online the feature's
 * callback runs within the call; offline a dialog opens in a group of its own, with Retry and, if
 * the caller gave a callback for it, Continue. The fixture counts both callbacks, so a test can
 * tell which way a press led. The last test covers the store modal and its close button.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "tests/game/app/dialogs_shared/shared_dialogs_fixture.hpp"
#include "ui/store/modal_store_content.hpp"

namespace kvo::zeph::test {
namespace {

class ConnectionGateTest : public SharedDialogsTest {
protected:
    // Without withContinue the function stays empty, and an empty function is what makes the
    // dialog leave out its Continue button.
    void Gate(const char* title, const char* body, bool withContinue) {
        std::function<void()> onContinue;
        if (withContinue) onContinue = [this] { ++continued; };
        app().ShowFeatureIfNetworkIsConnected(
            title, body, [this] { ++shown; }, onContinue);
    }
    std::shared_ptr<ErrorGenericController> Offline() {
        return Dialog(ZEPHApplication::NO_CONNECTION_DIALOG_GROUP);
    }

    int shown = 0;
    int continued = 0;
};

TEST_F(ConnectionGateTest, OnlineShowsTheFeatureAtOnce) {
    Gate("CP_MODAL_OFFLINE_STORE_TITLE", "CP_MODAL_OFFLINE_STORE_BODY", true);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(Offline(), nullptr);
    // A null feature callback is accepted while online, and still no dialog appears.
    app().ShowFeatureIfNetworkIsConnected("CP_MODAL_OFFLINE_STORE_TITLE", "CP_MODAL_OFFLINE_STORE_BODY",
                                          nullptr);
    EXPECT_EQ(Offline(), nullptr);
}

TEST_F(ConnectionGateTest, OfflineDialogAndWhereItsButtonsLead) {
    app().IsConnectedToNetwork = false;
    struct Case {
        const char* name;
        bool withContinue;
        size_t press;
        int expectContinued;
        bool expectRestartNotice;
    };
    // Button 0 is Retry and button 1 is Continue. Pressing 1 raises continued to 1 and opens
    // nothing more; pressing 0 leaves it at 0 and opens the restart notice, whether or not
    // Continue was offered.
    const Case cases[] = {
        {"continue offline", true, 1, 1, false},
        {"retry with continue offered", true, 0, 0, true},
        {"retry only", false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only this counter starts anew for each case. The feature must not be shown in any of
        // them, so shown stays at 0 throughout.
        continued = 0;
        Gate("CP_MODAL_OFFLINE_STORE_TITLE", "CP_MODAL_OFFLINE_STORE_BODY", c.withContinue);
        auto dialog = Offline();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->DataVO()->Header, Copy("CP_MODAL_OFFLINE_HEADER"));
        EXPECT_EQ(dialog->DataVO()->MessageTitle, Copy("CP_MODAL_OFFLINE_STORE_TITLE"));
        EXPECT_EQ(dialog->DataVO()->MessageBody, Copy("CP_MODAL_OFFLINE_STORE_BODY"));
        std::vector<std::string> expected = {White("CP_MODAL_BUTTON_RETRY")};
        if (c.withContinue) expected.push_back(Black("CP_MODAL_BUTTON_CONTINUE"));
        EXPECT_EQ(Buttons(dialog), expected);

        Press(dialog, c.press);
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(continued, c.expectContinued);
        // The notice opens in the default group, apart from the offline dialog, so the two lookups
        // cannot be confused.
        auto notice = Dialog(ZEPHApplication::DEFAULT_DIALOG_GROUP);
        EXPECT_EQ(notice != nullptr, c.expectRestartNotice);
        if (notice) {
            EXPECT_EQ(notice->DataVO()->MessageTitle, Copy("CP_MODAL_RESTART_NEW_CONNECTION_TITLE"));
            EXPECT_EQ(Buttons(notice), std::vector<std::string>{White("CP_MODAL_BUTTON_OK")});
            // Its button would restart the app: clear it instead.
            app().m_ContentManager->Clear(ZEPHApplication::DEFAULT_DIALOG_GROUP);
            // Waits until the notice is really gone, so that the next case cannot mistake it for
            // its own.
            ASSERT_TRUE(stepUntil([&] { return notice->IsDisposed(); }, 120, "notice cleared"));
        }
    }
}

TEST_F(ConnectionGateTest, EachOfflineCallReplacesTheDialogInItsGroup) {
    app().IsConnectedToNetwork = false;
    Gate("CP_MODAL_OFFLINE_STORE_TITLE", "CP_MODAL_OFFLINE_STORE_BODY", false);
    auto first = Offline();
    Gate("CP_MODAL_OFFLINE_LOGIN_TITLE", "CP_MODAL_OFFLINE_LOGIN_BODY", true);
    auto second = Offline();
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    // The new dialog is already the group's current one while the old one plays out, so the
    // closing has to be waited for.
    ASSERT_TRUE(stepUntil([&] { return !first->IsOpen(); }, 120, "first dialog replaced"));
    EXPECT_EQ(Offline(), second);
    EXPECT_EQ(second->DataVO()->MessageTitle, Copy("CP_MODAL_OFFLINE_LOGIN_TITLE"));
    // Missing copy keys are marked.
    Gate("CP_NO_SUCH_TITLE", "CP_MODAL_OFFLINE_LOGIN_BODY", false);
    // The key must appear inside the text without being the whole of it, which proves the marker
    // without repeating its wording.
    EXPECT_NE(Offline()->DataVO()->MessageTitle.find("CP_NO_SUCH_TITLE"), std::string::npos);
    EXPECT_NE(Offline()->DataVO()->MessageTitle, "CP_NO_SUCH_TITLE");
}

TEST_F(ConnectionGateTest, StoreModalClosesWithItsCloseButton) {
    auto store = std::make_shared<ModalStoreController>(StoreSection::INK);
    int dismissed = 0;
    store->OnModalDismissed.add([&] { ++dismissed; });
    app().m_ContentManager->Show(store, false);
    // The content has to exist before its path can be read, and the play-in has to be over before
    // the click.
    ASSERT_TRUE(stepUntil(
        [&] { return store->Content() != nullptr && store->State() == velmo::ContentState::PlayedIn; }, 120,
        "store shown"));
    EXPECT_EQ(store->InitialSection(), StoreSection::INK);
    const std::string path =
        store->Content()->sceneObject().path() + "/Content/" + ModalStoreContent::CLOSE_BUTTON_NAME;
    ASSERT_TRUE(ui().click(path)) << path;
    // The event is raised by the click itself, before the store has left the screen.
    EXPECT_EQ(dismissed, 1);
    ASSERT_TRUE(stepUntil([&] { return Store() == nullptr; }, 120, "store cleared"));
    // Closing again after the store has gone must not raise the event a second time.
    store->HandleOnCloseButtonPressed();
    EXPECT_EQ(dismissed, 1);
}

}  // namespace
}  // namespace kvo::zeph::test
