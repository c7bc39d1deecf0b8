/*
 * Leads the player through the privacy notice and the consent screen and completes once both have
 * an answer on the player's record. CheckConsent picks the next step from the stored statuses
 * alone, and each screen's play-out brings control back to it. Screens already answered in an
 * earlier run are therefore skipped.
 */
#include "app/consent/init_gdpr_command.hpp"

#include "app/consent/error_age_controller.hpp"
#include "app/consent/error_privacy_consent_controller.hpp"
#include "app/zeph_application.hpp"
#include "framework/content/content_manager.hpp"
#include "platform/core/log.hpp"
#include "player/data/gdpr_consent_state.hpp"
#include "player/data/user_data.hpp"

namespace kvo::zeph {

InitGDPRCommand::InitGDPRCommand() = default;

InitGDPRCommand::~InitGDPRCommand() = default;

void InitGDPRCommand::ExecuteActual() {
    CheckConsent();
}

// With nothing answered, the first pass shows the notice. After AGREED is stored, the second pass
// finds NOT_ANSWERED for consent and shows the consent screen. The third pass finds AGREED or
// DENIED there and completes.
void InitGDPRCommand::CheckConsent() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app || !app->m_ContentManager) {
        platform::log::error("[InitGDPRCommand] - No application to ask for consent; the start cannot go on");
        // Returns without completing, so the steps that wait for this command do not run without
        // consent.
        return;
    }
    // Without a record the application has opened its fatal dialog, which restarts.
    std::shared_ptr<UserData> userData = app->UserData();
    if (!userData) return;

    if (userData->GDPRPrivacyConsentStatus() == GDPRConsentState::AGREED) {
        // A refusal passes too; what matters here is that the player has answered.
        if (userData->GDPRConsentStatus() != GDPRConsentState::NOT_ANSWERED) {
            CompleteCommand();
            return;
        }
        m_AgeController = std::make_shared<ErrorAgeController>();
        // The command waits for the play-out rather than the tap, so the next step begins when the
        // screen has left.
        m_AgeController->OnPlayOutComplete.add(this, &InitGDPRCommand::HandleAgePlayOutComplete);
        app->m_ContentManager->Show(m_AgeController, true);
        return;
    }

    // The policy needs the network; offline the start halts at the offline dialog, whose only
    // button leads to a restart.
    // Online the gate calls back at once.
    app->ShowFeatureIfNetworkIsConnected(OFFLINE_TITLE_KEY, OFFLINE_BODY_KEY,
                                         [this] { ShowPrivacyConsent(); });
}

void InitGDPRCommand::ShowPrivacyConsent() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    // Checked again because the network gate may call back later than CheckConsent ran.
    if (!app || !app->m_ContentManager) return;
    m_PrivacyConsentController = std::make_shared<ErrorPrivacyConsentController>();
    m_PrivacyConsentController->OnPlayOutComplete.add(this,
                                                      &InitGDPRCommand::HandlePrivacyConsentPlayOutComplete);
    app->m_ContentManager->Show(m_PrivacyConsentController, true);
}

void InitGDPRCommand::HandlePrivacyConsentPlayOutComplete(void*, const velmo::EventArgs&) {
    // CheckConsent may complete the command, and its owner may then let go of it. This local
    // reference keeps the object alive until the handler returns.
    std::shared_ptr<velmo::AbstractCommand> self = KeepAlive();
    ReleaseScreens();
    // Rechecks the record instead of going straight to the consent screen, so a notice that closed
    // without a stored acceptance is shown again.
    CheckConsent();
}

void InitGDPRCommand::HandleAgePlayOutComplete(void*, const velmo::EventArgs&) {
    std::shared_ptr<velmo::AbstractCommand> self = KeepAlive();
    ReleaseScreens();
    CheckConsent();
}

void InitGDPRCommand::ReleaseScreens() {
    // Moving the pointer into a local empties the member first and keeps the screen alive while
    // its handler is removed, even when this runs from that screen's own event.
    if (std::shared_ptr<ErrorPrivacyConsentController> privacy = std::move(m_PrivacyConsentController)) {
        privacy->OnPlayOutComplete.remove(this, &InitGDPRCommand::HandlePrivacyConsentPlayOutComplete);
    }
    m_PrivacyConsentController = nullptr;
    if (std::shared_ptr<ErrorAgeController> age = std::move(m_AgeController)) {
        age->OnPlayOutComplete.remove(this, &InitGDPRCommand::HandleAgePlayOutComplete);
    }
    m_AgeController = nullptr;
}

void InitGDPRCommand::DisposeSelf() {
    // Removes the handlers so that a screen still playing out cannot call into the disposed
    // command. The screens are released here, not closed.
    ReleaseScreens();
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
