#pragma once
// The object templates of the consent screens: "ErrorPrivacyConsent_VProc.template",
// "ErrorAge_VProc.template" and "PromptDataPrivacy_VProc.template". Each root holds a camera
// canvas and its content; below it "BG" (the dimmed background) and "Content" (the panel) with
// the texts and the buttons, named by their role:
//   privacy notice: ButtonPrivacyPolicy, ButtonTOS, ButtonAccept
//   consent screen: ButtonAgree, ButtonPrivacyPolicy, ButtonTOS, ButtonClose
//   privacy page:   ButtonChangeConsent, ButtonPrivacyPolicy, ButtonTOS, ButtonDeleteAccount, ButtonDone
namespace platform {
class Templates;
}

namespace kvo::zeph {

void RegisterConsentTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
