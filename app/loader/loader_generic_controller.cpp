/*
 * Drives the loader's fades, texts, spinner and bar from one active flag and one fade sequence.
 * Show fills in the texts and starts a fade-in, Hide starts a fade-out, and each new fade first
 * kills the one still running. Callers' callbacks are queued in two lists, which are emptied only
 * when a fade of their kind completes. A bound progress source feeds the bar through
 * HandleLoadProgress until it is unbound. Widget access goes through Content() with null checks,
 * so texts and progress are kept in members even when there is nothing to display them.
 */
#include "app/loader/loader_generic_controller.hpp"

#include <algorithm>
#include <cmath>

#include "app/loader/loader_generic_content.hpp"
#include "app/zeph_application.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/core/random.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/tween.hpp"
#include "platform/tween/tween_system.hpp"
#include "platform/ui/tweens.hpp"

namespace kvo::zeph {

namespace {

// Falls back to the key itself while there is no application or locale manager, so the result then
// reads "CP_LOADER_GENERIC_HEADER" instead of a translation.
std::string CopyOf(const std::string& key) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->m_LocaleManager) return app->m_LocaleManager->GetCopy(key);
    return key;
}

// An alpha fade of the group; without the group a tween that only takes the same time, so that
// the loader's callbacks keep their timing.
platform::tween::Tween Fade(platform::ui::CanvasGroup* group, float end, float duration) {
    if (group) return platform::ui::tweenAlpha(group, end, duration).ease(platform::tween::Ease::InOutQuad);
    return platform::tween::to([] { return 0.0f; }, [](float) {}, 0.0f, duration);
}

}  // namespace

// The default texts are looked up here so that Title() and Message() have values before the
// template exists; ResetLoader looks them up again each time.
LoaderGenericController::LoaderGenericController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {}),
      m_HeaderText(CopyOf(DEFAULT_HEADER_KEY)),
      m_MessageText(CopyOf(DEFAULT_MESSAGE_KEY)) {}

LoaderGenericController::~LoaderGenericController() = default;

LoaderGenericContent* LoaderGenericController::Content() const {
    return GetContent<LoaderGenericContent>();
}

// The widgets exist only from here on, so the reset writes the default texts and 0% into them.
void LoaderGenericController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    ResetLoader();
}

// The screen plays in at once, and this then makes it invisible. Zero alphas give the first
// fade-in its starting point, and the inactive visuals stay off until that fade starts.
void LoaderGenericController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    if (LoaderGenericContent* content = Content()) {
        if (content->BGGroup) content->BGGroup->setAlpha(0.0f);
        if (content->ContentGroup) content->ContentGroup->setAlpha(0.0f);
        if (content->LoaderVisuals) content->LoaderVisuals->setActive(false);
    }
}

void LoaderGenericController::Show(LoaderState state, const std::string& header, const std::string& message) {
    Show(state, Callback{}, header, message);
}

// The order matters: ResetLoader writes the default texts and 0%, so the caller's texts must come
// after it. The callback is queued before the active check, so a call during a running fade-in is
// still reported when that fade ends. If the loader is already fully shown, the callback waits for
// a later fade-in.
void LoaderGenericController::Show(LoaderState state, Callback onShowComplete, const std::string& header,
                                   const std::string& message) {
    if (onShowComplete) m_OnLoaderShown.push_back(std::move(onShowComplete));
    LoaderGenericContent* content = Content();
    if (content) {
        if (content->LoaderSpinner) content->LoaderSpinner->setActive(state == LoaderState::SPINNER);
        if (content->LoaderPercentage) content->LoaderPercentage->setActive(state == LoaderState::PROGRESS);
    }
    ResetLoader();
    SetHeaderText(header);
    SetMessageText(message);
    if (m_LoaderIsActive) return;
    m_LoaderIsActive = true;
    // Reads the spinner's own flag, set a few lines above, because its parent LoaderVisuals may
    // stay inactive until the sequence starts.
    if (content && content->LoaderSpinner && content->LoaderSpinner->activeSelf()) StartSpinner();
    InternalShowLoader();
}

void LoaderGenericController::Show(const std::shared_ptr<kvo::zeph::ContentLoadProgress>& contentLoadProgress,
                                   Callback onShowComplete, const std::string& header,
                                   const std::string& message) {
    // Showing the same source again skips this block, so the handler is not added twice. A null or
    // disposed source still releases the previous one and leaves nothing bound.
    if (contentLoadProgress != m_ContentLoadProgress) {
        Unbind();
        if (contentLoadProgress && !contentLoadProgress->IsDisposed()) {
            m_ContentLoadProgress = contentLoadProgress;
            m_ContentLoadProgress->OnLoadProgress.add(this, &LoaderGenericController::HandleLoadProgress);
        }
    }
    // This call resets the bar to 0, so it moves only with progress reported afterwards.
    Show(LoaderState::PROGRESS, std::move(onShowComplete), header, message);
}

void LoaderGenericController::Hide(Callback onHideComplete) {
    if (onHideComplete) m_OnLoaderHidden.push_back(std::move(onHideComplete));
    if (!m_LoaderIsActive) return;
    // Cleared before the fade ends, so a Show during the fade-out counts as a new one: it kills
    // this fade and fades in again from the current alphas.
    m_LoaderIsActive = false;
    InternalHideLoader();
}

void LoaderGenericController::Hide(const std::shared_ptr<kvo::zeph::ContentLoadProgress>& contentLoadProgress,
                                   Callback onHideComplete) {
    // Unbinding first keeps late progress from moving the bar during the fade-out. A source that
    // is not the bound one leaves the binding alone, but the loader still hides.
    if (contentLoadProgress && contentLoadProgress == m_ContentLoadProgress) Unbind();
    Hide(std::move(onHideComplete));
}

void LoaderGenericController::UpdateProgress(float progressAmount) {
    InternalSetProgress(progressAmount);
}

void LoaderGenericController::UpdateHeader(const std::string& header) {
    SetHeaderText(header);
}

void LoaderGenericController::UpdateBody(const std::string& body) {
    SetMessageText(body);
}

// The background fades from 0 to 0.2 s and the content from 0.12 to 0.32 s, so the screen darkens
// before the texts appear. Shown callbacks therefore run about 0.32 s after the start.
void LoaderGenericController::InternalShowLoader() {
    KillSequence();
    LoaderGenericContent* content = Content();
    platform::ui::CanvasGroup* background = content ? content->BGGroup.get() : nullptr;
    platform::ui::CanvasGroup* group = content ? content->ContentGroup.get() : nullptr;
    platform::tween::Sequence sequence = platform::tween::sequence();
    sequence.append(Fade(background, 1.0f, ANIMATION_DURATION));
    sequence.insert(ANIMATION_INSERT, Fade(group, 1.0f, ANIMATION_DURATION));
    sequence.target(this)
        .onStart([this] {
            if (LoaderGenericContent* c = Content(); c && c->LoaderVisuals) c->LoaderVisuals->setActive(true);
        })
        .onComplete([this] {
            // Cleared before the callbacks run, because one of them may call Hide, which stores a
            // new sequence here; clearing afterwards would lose it.
            m_PlayInOutSequence = platform::tween::Sequence();
            RunOnce(m_OnLoaderShown);
        });
    m_PlayInOutSequence = sequence;
}

void LoaderGenericController::InternalHideLoader() {
    KillSequence();
    LoaderGenericContent* content = Content();
    platform::ui::CanvasGroup* background = content ? content->BGGroup.get() : nullptr;
    platform::ui::CanvasGroup* group = content ? content->ContentGroup.get() : nullptr;
    platform::tween::Sequence sequence = platform::tween::sequence();
    sequence.append(Fade(group, 0.0f, ANIMATION_DURATION));
    sequence.insert(ANIMATION_INSERT, Fade(background, 0.0f, ANIMATION_DURATION));
    sequence.target(this).onComplete([this] {
        m_PlayInOutSequence = platform::tween::Sequence();
        // Resetting only now keeps the caller's texts readable during the fade. Both the reset and
        // the deactivation come before the callbacks, since a callback may call Show and its new
        // texts would otherwise be wiped.
        ResetLoader();
        if (LoaderGenericContent* c = Content(); c && c->LoaderVisuals) c->LoaderVisuals->setActive(false);
        RunOnce(m_OnLoaderHidden);
    });
    m_PlayInOutSequence = sequence;
}

void LoaderGenericController::ResetLoader() {
    StopSpinner();
    SetHeaderText(CopyOf(DEFAULT_HEADER_KEY));
    SetMessageText(CopyOf(DEFAULT_MESSAGE_KEY));
    InternalSetProgress(MIN_LOADER_PROGRESS);
}

void LoaderGenericController::InternalSetProgress(float progressAmount) {
    const float value = std::clamp(progressAmount, MIN_LOADER_PROGRESS, MAX_LOADER_PROGRESS);
    m_LoaderProgress = value;
    LoaderGenericContent* content = Content();
    if (!content) return;
    if (content->LoaderBarFill) content->LoaderBarFill->setValue(value);
    // Whole percent, ties to the even one.
    const long percent = std::lrint(value * 100.0f);
    if (content->PercentAmountText) content->PercentAmountText->setText(std::to_string(percent) + "%");
}

void LoaderGenericController::SetHeaderText(const std::string& header) {
    m_HeaderText = header;
    if (LoaderGenericContent* content = Content(); content && content->HeaderText)
        content->HeaderText->setText(header);
}

void LoaderGenericController::SetMessageText(const std::string& message) {
    m_MessageText = message;
    if (LoaderGenericContent* content = Content(); content && content->MessageText)
        content->MessageText->setText(message);
}

// Turns the image from a random angle through one full circle, for example from 30 to -330 degrees
// in 2.4 s. Start and end look the same, so the endless restart shows no jump. Beyond360 makes the
// tween cover the whole 360 degrees, where a shortest path would not move at all.
void LoaderGenericController::StartSpinner() {
    StopSpinner();
    LoaderGenericContent* content = Content();
    platform::ui::RectTransform* spinner = content ? content->LoaderSpinnerImage.get() : nullptr;
    if (!spinner) return;
    const float angle = platform::random().range(-180.0f, 180.0f);
    spinner->setLocalEulerAngles(platform::Vec3(0.0f, 0.0f, angle));
    platform::tween::localRotate(spinner, platform::Vec3(0.0f, 0.0f, angle - 360.0f), SPINNER_ROTATE_TIME,
                                 platform::tween::RotateMode::Beyond360)
        .ease(platform::tween::Ease::Linear)
        .loops(-1, platform::tween::LoopType::Restart);
}

// The rotation loops without end, so it stops only when killed by its target, the spinner image.
void LoaderGenericController::StopSpinner() {
    LoaderGenericContent* content = Content();
    if (content && content->LoaderSpinnerImage)
        platform::tween::killTarget(content->LoaderSpinnerImage.get());
}

// Kills without completing, so the interrupted fade's callbacks stay queued for the next completed
// fade of that kind.
void LoaderGenericController::KillSequence() {
    if (m_PlayInOutSequence.isActive()) m_PlayInOutSequence.kill(false);
    m_PlayInOutSequence = platform::tween::Sequence();
}

void LoaderGenericController::Unbind() {
    // The local pointer keeps the source alive until the handler is removed, even if this was its
    // last owner.
    std::shared_ptr<kvo::zeph::ContentLoadProgress> bound = std::move(m_ContentLoadProgress);
    m_ContentLoadProgress = nullptr;
    if (bound) bound->OnLoadProgress.remove(this, &LoaderGenericController::HandleLoadProgress);
}

void LoaderGenericController::HandleLoadProgress(float progress) {
    InternalSetProgress(progress);
}

// Takes the list over before running it: a callback that calls Show or Hide may queue new
// callbacks, which then go into the emptied list and wait for their own fade instead of changing
// the list being walked.
void LoaderGenericController::RunOnce(std::vector<Callback>& callbacks) {
    std::vector<Callback> pending = std::move(callbacks);
    callbacks.clear();
    for (Callback& callback : pending) callback();
}

// Waiting callbacks are dropped, not run. The spinner and the sequence are stopped before
// ClearSelf, while the content can still be reached and before their lambdas could use a disposed
// controller.
void LoaderGenericController::DisposeSelf() {
    // Asking the group to clear this screen can dispose it again from inside this call.
    if (m_IsDisposing) return;
    m_IsDisposing = true;
    m_OnLoaderShown.clear();
    m_OnLoaderHidden.clear();
    StopSpinner();
    KillSequence();
    Unbind();
    ClearSelf();
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
