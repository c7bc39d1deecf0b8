#pragma once
// Fixtures of the consent and changelog screens, and the paths of their objects.
#include <memory>
#include <string>

#include "app/dialogs/error_generic_controller.hpp"
#include "app/zeph_application.hpp"
#include "framework/content/content_group.hpp"
#include "framework/content/content_manager.hpp"
#include "framework/content/content_state.hpp"
#include "platform/core/object.hpp"
#include "platform/render/camera.hpp"
#include "player/data/user_data.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {

inline const std::string ERROR_GROUP_PATH = "VFW_ContentRootGui/[CG] - Gui ERROR/";
inline const std::string PROMPT_GROUP_PATH = "VFW_ContentRootGui/[CG] - Gui PROMPT/";
inline const std::string PRIVACY_NOTICE = ERROR_GROUP_PATH + "ErrorPrivacyConsent/Content/Panel/";
inline const std::string CONSENT_SCREEN = ERROR_GROUP_PATH + "ErrorAge/Content/Panel/";
inline const std::string PRIVACY_PAGE = PROMPT_GROUP_PATH + "PromptDataPrivacy/Content/Panel/";

// The interface camera stands in front of the content groups, so that a group of higher order
// draws (and takes taps) above the lower ones. Set before any screen has loaded.
class ConsentAppTest : public ZephAppTest {
protected:
    void SetUp() override {
        ZephAppTest::SetUp();
        app().GuiCamera2D()->object().transform().setPosition(platform::Vec3(0.0f, 0.0f, -1000.0f));
    }
};

// Without the start-up flow: a fresh player record and the network flag on, so that each test
// drives the consent step and screens itself.
class ConsentTest : public ConsentAppTest {
protected:
    void SetUp() override {
        ConsentAppTest::SetUp();
        app().SetUserData(std::make_shared<UserData>());
        app().IsConnectedToNetwork = true;
    }

    UserData& record() { return *app().UserData(); }

    std::shared_ptr<velmo::AbstractContentController> Active(const std::string& group) {
        velmo::ContentGroup* g = app().GetContentGroup(group);
        return g ? g->ActiveController() : nullptr;
    }

    // Steps until the screen has played in.
    template <typename T>
    bool WaitPlayedIn(const std::shared_ptr<T>& screen, const std::string& what) {
        return stepUntil([&] { return screen && screen->State() == velmo::ContentState::PlayedIn; }, 120,
                         what);
    }

    // Steps until the screen has played out and its group has let it go.
    template <typename T>
    bool WaitGone(const std::shared_ptr<T>& screen, const std::string& what) {
        return stepUntil([&] { return screen->IsDisposed(); }, 120, what);
    }

    // Presses the dialog's button once it answers, and lets it close.
    void PressDialogButton(const std::string& group, size_t index) {
        auto dialog = app().OpenDialog(group);
        ASSERT_NE(dialog, nullptr) << group;
        ASSERT_TRUE(stepUntil([&] { return dialog->IsInteractive(); }, 120, "dialog in " + group));
        dialog->PressButton(index);
        stepSeconds(1.0);
    }
};

}  // namespace kvo::zeph::test
