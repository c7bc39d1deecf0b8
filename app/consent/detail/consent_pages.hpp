#pragma once
// What the consent screens share: copy lookups, opening the policy and terms pages, and their
// common transition timing.
#include <string>

#include "app/dialogs/detail/dialog_transitions.hpp"

namespace platform::ui {
class Text;
}

namespace kvo::zeph::detail {

inline constexpr DialogTransitionTiming CONSENT_DIALOG_TIMING{0.12f, 0.2f, 0.9f, 0.8f};

// The copy of the key in the application's store; the key itself without an application.
std::string ConsentCopy(const std::string& copyKey);
// Sets the text when the label exists.
void SetConsentCopy(platform::ui::Text* text, const std::string& copyKey);

// Hands the address to the device's browser; anything but an http or https address is refused
// with a warning. True when it was opened.
bool OpenWebPage(const std::string& url, const char* what);
// The app data's privacy policy and terms of service pages.
bool OpenPrivacyPolicy();
bool OpenTermsOfService();

}  // namespace kvo::zeph::detail
