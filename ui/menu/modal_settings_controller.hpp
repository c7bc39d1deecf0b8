#pragma once
// The main menu's settings modal: sound, music and quality toggles, the tutorial, credits,
// customer support, changelog and data-privacy sub-screens, the one-time social reward, the
// account link or logout, the wipe of an anonymous player's data and the account-deletion page.
// Closing saves the settings when they changed and raises OnModalDismissed once.
#include <memory>
#include <string>

#include "app/environment_type.hpp"
#include "app/screens/abstract_zeph_controller.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class ChangelogController;
class LocalSettings;
class LogoutCurrentUserCommand;
class ModalCustomerSupportController;
class ModalSettingsContent;
class PromptCreditsController;
class PromptDataPrivacyController;
class SFXButton;

class ModalSettingsController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui MODAL";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ModalSettings_VProc.template";
    static constexpr float ANIMATION_INSERT = 0.12f;
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float POP_SCALE = 0.9f;
    static constexpr int64_t SOCIAL_REWARD_VUZEZ_EDIR = 20;

    ModalSettingsController();
    ~ModalSettingsController() override;

    platform::Event<> OnModalDismissed;

    void InitAfterTemplateLoadComplete() override;

    // A generic dialog with the two copy texts and an OK button without action.
    void ShowMsg(const std::string& headerKey, const std::string& msgKey);

    // "Build <number>", followed by " - QA" or " - DEV" outside production.
    static std::string BuildNumberLine(const std::string& buildNumber, EnvironmentType environment);

    // The sub-screens while open, else null.
    std::shared_ptr<PromptCreditsController> CreditsModal() const { return m_CreditsModal; }
    std::shared_ptr<ModalCustomerSupportController> CustomerSupportModal() const {
        return m_CustomerSupportModal;
    }
    const std::shared_ptr<LogoutCurrentUserCommand>& LogoutCommand() const { return m_LogoutCommand; }

protected:
    void DisposeSelf() override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;

private:
    template <typename Visit>
    void ForEachButton(Visit&& visit);
    void AddListeners();
    void RemoveListeners();
    void UpdateAccountAvailability();
    void RedrawToggle(SFXButton* button, bool enabled);
    void UpdateQualityText();

    void HandleSoundToggleBtnOnClick();
    void HandleMusicToggleBtnOnClick();
    void HandleOnQualityTogglePressed();
    void HandleTutorialBtnOnClick();
    void HandleCreditsBtnOnClick();
    void HandleCreditsDismissed();
    void HandleCustomerSupportBtnOnClick();
    void HandleCustomerSupportDismissed();
    void HandleChangelogBtnOnClick();
    void HandleChangelogPlayOutComplete(void* sender, const velmo::EventArgs& args);
    void HandleDataPrivacyOnClick();
    void HandleDataPrivacyPlayOutComplete(void* sender, const velmo::EventArgs& args);
    void HandleOnSocialButonClick();
    void HandleAccountBtnOnClick();
    void HandleOnAccountNoConnectionCancel();
    void HandleOnAccountUpgradeComplete();
    void HandleWipeDataBtnOnClick();
    void StartLogout();
    void HandleOnLogoutComplete(void* sender, const velmo::EventArgs& args);
    void HandleDeleteAccountBtnOnClick();
    void HandleCloseBtnOnClick();
    void OnClose();
    void KillSequence();

    std::shared_ptr<LocalSettings> m_Data;
    platform::tween::Sequence m_PlayInOutSequence;
    platform::Ref<ModalSettingsContent> m_Content;
    std::shared_ptr<ModalCustomerSupportController> m_CustomerSupportModal;
    std::shared_ptr<PromptCreditsController> m_CreditsModal;
    std::shared_ptr<ChangelogController> m_ChangelogModal;
    std::shared_ptr<PromptDataPrivacyController> m_DataPrivacyController;
    std::shared_ptr<LogoutCurrentUserCommand> m_LogoutCommand;
    bool m_IsClosing = false;
};

}  // namespace kvo::zeph
