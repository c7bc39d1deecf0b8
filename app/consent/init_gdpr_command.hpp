#pragma once
// Start-up step that makes sure the player has accepted the privacy policy and answered the
// consent question before the game goes on. It shows the privacy notice until the policy is
// accepted (only with a network connection; offline it leaves the offline dialog, whose retry
// restarts the game, and never completes), then the consent screen until it is answered, and
// completes at once when both are already answered.
#include <memory>

#include "framework/commands/abstract_command.hpp"
#include "framework/core/event_handler_extensions.hpp"

namespace kvo::zeph {

class ErrorAgeController;
class ErrorPrivacyConsentController;

class InitGDPRCommand : public velmo::AbstractCommand {
public:
    static constexpr const char* OFFLINE_TITLE_KEY = "CP_MODAL_OFFLINE_PRIVACY_TITLE";
    static constexpr const char* OFFLINE_BODY_KEY = "CP_MODAL_OFFLINE_PRIVACY_BODY";

    InitGDPRCommand();
    ~InitGDPRCommand() override;

    // The screen the command waits for, if any.
    const std::shared_ptr<ErrorPrivacyConsentController>& PrivacyConsentController() const {
        return m_PrivacyConsentController;
    }
    const std::shared_ptr<ErrorAgeController>& AgeController() const { return m_AgeController; }

protected:
    void ExecuteActual() override;
    void DisposeSelf() override;

private:
    void CheckConsent();
    void ShowPrivacyConsent();
    void HandlePrivacyConsentPlayOutComplete(void* sender, const velmo::EventArgs& args);
    void HandleAgePlayOutComplete(void* sender, const velmo::EventArgs& args);
    void ReleaseScreens();

    std::shared_ptr<ErrorPrivacyConsentController> m_PrivacyConsentController;
    std::shared_ptr<ErrorAgeController> m_AgeController;
};

}  // namespace kvo::zeph
