#pragma once
// The platform's consent intent for the player's consent answer.
#include "platform/services/consent_service.hpp"
#include "player/data/gdpr_consent_state.hpp"

namespace kvo::zeph {

class GDPRConsentStateExtensions {
public:
    // AGREED is granted, DENIED denied, anything else unspecified.
    static platform::services::ConsentIntent ToEngineConsent(GDPRConsentState status) {
        switch (status) {
            case GDPRConsentState::AGREED:
                return platform::services::ConsentIntent::Granted;
            case GDPRConsentState::DENIED:
                return platform::services::ConsentIntent::Denied;
            case GDPRConsentState::NOT_ANSWERED:
                break;
        }
        return platform::services::ConsentIntent::Unspecified;
    }
};

}  // namespace kvo::zeph
