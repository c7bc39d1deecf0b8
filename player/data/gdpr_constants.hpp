#pragma once
// What the player's consent answer allows.
#include "player/data/gdpr_consent_state.hpp"

namespace kvo::zeph {

class GDPRConstants {
public:
    static bool CanUserConsentToAds(GDPRConsentState status) { return status == GDPRConsentState::AGREED; }
    static bool CanUserCreateAnAccount(GDPRConsentState status) { return status == GDPRConsentState::AGREED; }
};

}  // namespace kvo::zeph
