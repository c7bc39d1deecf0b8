/*
 * Drives the preloader screen from black to the main menu. After play-in it runs a
 * PreloaderCommandSequence, mirrors its progress in the bar and reveals the title when the splash
 * is over. When that sequence completes, the bottom panel changes to the tap prompt, and the tap
 * starts an AppStartupCommandSequence. The panel change and PlayOut share m_PlayInOutSequence, so
 * each calls KillSequence before starting its own tween.
 */
#include "app/preloader/view_preloader_controller.hpp"

#include <utility>

#include "app/audio_group.hpp"
#include "app/preloader/app_startup_command_sequence.hpp"
#include "app/preloader/preloader_command_sequence.hpp"
#include "app/preloader/title_screen_layout.hpp"
#include "app/preloader/view_preloader_content.hpp"
#include "app/zeph_application.hpp"
#include "framework/locale/locale_manager.hpp"
#include "framework/util/string_contextualizer.hpp"
#include "platform/math/color.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/tweens.hpp"
#include "ui/widgets/loading_spinner.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

namespace {

// Without a locale manager the key itself is returned, so a label shows the key instead of staying
// blank.
std::string CopyOf(const std::string& key) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->m_LocaleManager) return app->m_LocaleManager->GetCopy(key);
    return key;
}

// A tween that only takes the time, for a fade whose target is missing.
platform::tween::Tween Wait(float duration) {
    return platform::tween::to([] { return 0.0f; }, [](float) {}, 0.0f, duration);
}

// Both fade helpers return a tween of the same length even when the target is missing, so the
// callbacks chained after it still run, and at the same time.
platform::tween::Tween FadeGroup(platform::ui::CanvasGroup* group, float end, float duration,
                                 platform::tween::Ease ease) {
    if (group) return platform::ui::tweenAlpha(group, end, duration).ease(ease);
    return Wait(duration);
}

platform::tween::Tween FadeImage(platform::ui::Image* image, float end, float duration) {
    if (image) return platform::ui::tweenAlpha(image, end, duration).ease(platform::tween::Ease::InOutQuad);
    return Wait(duration);
}

}  // namespace

const std::vector<std::string>& ViewPreloaderController::RequiredLibraries() {
    // A function-local static is ready when the constructor passes it to the base class, which
    // happens before any member of this class exists.
    static const std::vector<std::string> keys = {"LibraryCoreUIAssets", "LibraryGameLogoUIAssets",
                                                  "LibraryGameTitleScreenUIAssets", "LibraryAudioInitial"};
    return keys;
}

ViewPreloaderController::ViewPreloaderController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, RequiredLibraries()) {}

ViewPreloaderController::~ViewPreloaderController() = default;

void ViewPreloaderController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    m_Content = GetContent<ViewPreloaderContent>();
    if (!m_Content) return;
    const platform::Color black(0.0f, 0.0f, 0.0f, 1.0f);
    if (m_Content->FadeOverlay) m_Content->FadeOverlay->setColor(black);
    if (m_Content->FadeBlocker) m_Content->FadeBlocker->setColor(black);
}

void ViewPreloaderController::PreloadContentHook(velmo::SequentialCommand& sequence,
                                                 velmo::LibraryHandle* libraryHandle) {
    // Names AbstractContentController directly, so an override in AbstractZEPHController would not
    // be run.
    velmo::AbstractContentController::PreloadContentHook(sequence, libraryHandle);
}

void ViewPreloaderController::PlayIn() {
    // Completes at once without a tween: the screen is already black and the splash step brings
    // its own fade.
    PlayInComplete();
}

void ViewPreloaderController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    ViewPreloaderContent* content = m_Content.get();
    // Missing content is passed on as null pointers, which the splash step accepts, so the data
    // still loads without a view.
    m_PreloadSequence = std::make_shared<PreloaderCommandSequence>(
        content ? content->TapToBeginButton.get() : nullptr, content ? content->FadeOverlay.get() : nullptr,
        content ? content->LoadingSpinner.get() : nullptr,
        [this](void* sender, const velmo::EventArgs& args) { HandleOnSplashScreensComplete(sender, args); });
    m_PreloadSequence->OnProgress.add(this, &ViewPreloaderController::HandleOnProgress);
    m_PreloadSequence->OnComplete.add(this, &ViewPreloaderController::HandleOnPreloadComplete);
    // Listeners are attached before this so that no early progress is missed. The copy is needed
    // because a run that ends inside Execute calls HandleOnPreloadComplete, which clears the
    // member.
    std::shared_ptr<PreloaderCommandSequence> sequence = m_PreloadSequence;
    sequence->Execute();
    InitBuildNumber();
    // Replaces any text set by steps that ran inside Execute, and stays until the next OnProgress.
    SetFlavourText(CopyOf("CP_PRELOADER_DOWNLOADING"));
}

void ViewPreloaderController::InitBuildNumber() {
    // The suffix is added after the variables are filled in, so the localized text need not know
    // about it. A QA build ends in " - QA", while PROD adds nothing. Without an application the
    // number is empty.
    std::string suffix;
    switch (ZEPHApplication::Environment()) {
        case EnvironmentType::DEV:
            suffix = " - DEV";
            break;
        case EnvironmentType::QA:
            suffix = " - QA";
            break;
        case EnvironmentType::PROD:
            break;
    }
    ZEPHApplication* app = ZEPHApplication::Instance();
    velmo::util::StringContextualizer::LookupMap lookup;
    lookup.set("CV_BUILD_NUMBER", app ? app->BuildNumber : std::string());
    const std::string text =
        velmo::util::StringContextualizer::ParseVars(CopyOf("CP_BUILD_NUMBER"), lookup) + suffix;
    if (m_Content && m_Content->BuildNumberText) m_Content->BuildNumberText->setText(text);
}

void ViewPreloaderController::SetFlavourText(const std::string& text) {
    if (m_Content && m_Content->FlavourText) m_Content->FlavourText->setText(text);
}

void ViewPreloaderController::HandleOnProgress() {
    // With no sequence held, the bar shows full and the text falls back to a fixed one.
    const bool hasTree = m_PreloadSequence != nullptr;
    if (m_Content && m_Content->LoadingSlider)
        m_Content->LoadingSlider->setValue(hasTree ? m_PreloadSequence->Progress() : 1.0f);
    SetFlavourText(hasTree ? m_PreloadSequence->FlavourText() : NO_TREE_FLAVOUR_TEXT);
}

void ViewPreloaderController::HandleOnSplashScreensComplete(void*, const velmo::EventArgs&) {
    if (!m_Content) return;
    // The title, the loading part and the splash are switched while the blocker still covers them,
    // so the player sees only the fade that follows.
    if (m_Content->TitleScreenLayout) m_Content->TitleScreenLayout->Init(true);
    if (m_Content->LoadingParent) m_Content->LoadingParent->setActive(true);
    if (m_Content->SplashScreens) m_Content->SplashScreens->setActive(false);
    if (m_Content->FadeBlocker)
        platform::ui::tweenAlpha(m_Content->FadeBlocker.get(), 0.0f, ANIMATION_DURATION)
            .ease(platform::tween::Ease::InOutQuad);
}

void ViewPreloaderController::HandleOnPreloadComplete() {
    // This runs inside the sequence's own OnComplete. HandleTreeComplete holds a reference to
    // itself, so giving up ours does not destroy the sequence during its call.
    DisposePreloadSequence();
    KillSequence();
    platform::ui::CanvasGroup* bottom = m_Content ? m_Content->BottomCanvasGroup.get() : nullptr;
    platform::tween::Sequence sequence = platform::tween::sequence();
    // The content is swapped in the callback between the two fades, when the panel's alpha is 0,
    // so the change is not seen. The whole move takes twice ANIMATION_DURATION.
    sequence.append(FadeGroup(bottom, 0.0f, ANIMATION_DURATION, platform::tween::Ease::OutQuad))
        .appendCallback([this] { SwitchBottomPanel(); })
        .append(FadeGroup(bottom, 1.0f, ANIMATION_DURATION, platform::tween::Ease::InOutQuad));
    sequence.target(this).onComplete([this] { m_PlayInOutSequence = platform::tween::Sequence(); });
    m_PlayInOutSequence = sequence;
}

void ViewPreloaderController::SwitchBottomPanel() {
    if (!m_Content) return;
    // Only the bar is hidden, not LoadingParent, because FlavourText lies under the same parent
    // and now shows the tap prompt.
    if (m_Content->LoadingSlider) m_Content->LoadingSlider->object().setActive(false);
    SetFlavourText(CopyOf("TAP_TO_CONTINUE"));
    SFXButton* button = m_Content->TapToBeginButton.get();
    if (!button) return;
    button->object().setActive(true);
    // Keeps the listener from being added twice, which would handle one tap two times.
    if (m_IsListeningForTap) return;
    m_IsListeningForTap = true;
    button->onClick.add(this, &ViewPreloaderController::HandleOnTapToBegin);
}

void ViewPreloaderController::HandleOnTapToBegin() {
    // Clearing the flag first makes a second tap return here, even if it arrives while the first
    // is being handled.
    if (!m_IsListeningForTap) return;
    m_IsListeningForTap = false;
    if (m_Content && m_Content->TapToBeginButton)
        m_Content->TapToBeginButton->onClick.remove(this, &ViewPreloaderController::HandleOnTapToBegin);
    // The fade to black starts together with the start-up commands and does not wait for them.
    if (m_Content && m_Content->FadeBlocker)
        platform::ui::tweenAlpha(m_Content->FadeBlocker.get(), 1.0f, ANIMATION_DURATION)
            .ease(platform::tween::Ease::InOutQuad);
    if (ZEPHApplication* app = ZEPHApplication::Instance())
        app->PlayAudioCueOneShot(SFXButton::CLICK_SFX, AudioGroup::UI, 1.0f);
    if (m_AppStartupSequence) return;
    m_AppStartupSequence = std::make_shared<AppStartupCommandSequence>();
    // The last start-up step goes to the main menu, which may dispose this view and clear the
    // member while Execute is still running.
    std::shared_ptr<AppStartupCommandSequence> sequence = m_AppStartupSequence;
    sequence->Execute();
}

// Fades from whatever alpha the blocker has, so after a tap the screen may already be black.
// PlayOutComplete is called only when the tween ends, and Wait makes sure that happens without a
// blocker too.
void ViewPreloaderController::PlayOut() {
    KillSequence();
    platform::ui::Image* blocker = m_Content ? m_Content->FadeBlocker.get() : nullptr;
    platform::tween::Sequence sequence = platform::tween::sequence();
    sequence.append(FadeImage(blocker, 1.0f, ANIMATION_DURATION));
    sequence.target(this).onComplete([this] {
        m_PlayInOutSequence = platform::tween::Sequence();
        PlayOutComplete();
    });
    m_PlayInOutSequence = sequence;
}

void ViewPreloaderController::KillSequence() {
    if (m_PlayInOutSequence.isActive()) m_PlayInOutSequence.kill(false);
    // Reset even when nothing is active, so later calls never meet the handle of an old tween.
    m_PlayInOutSequence = platform::tween::Sequence();
}

void ViewPreloaderController::DisposePreloadSequence() {
    // Moved to a local first, so code that runs during Dispose already finds the member empty.
    std::shared_ptr<PreloaderCommandSequence> sequence = std::move(m_PreloadSequence);
    m_PreloadSequence = nullptr;
    if (sequence) sequence->Dispose();
}

void ViewPreloaderController::DisposeSelf() {
    // Removes every click listener, not just this view's, because the splash step was given the
    // same button.
    if (m_Content && m_Content->TapToBeginButton) m_Content->TapToBeginButton->onClick.removeAll();
    m_IsListeningForTap = false;
    // Both command sequences go before the base class is disposed, since their callbacks and steps
    // can lead back into this view.
    DisposePreloadSequence();
    std::shared_ptr<AppStartupCommandSequence> startup = std::move(m_AppStartupSequence);
    m_AppStartupSequence = nullptr;
    if (startup) startup->Dispose();
    KillSequence();
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
