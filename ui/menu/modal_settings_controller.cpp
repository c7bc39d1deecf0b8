/*
 * Runs the settings modal from loaded template to disposal. Loading leaves both canvas groups
 * transparent, PlayIn and PlayOut animate them through the shared dialog transitions, and the
 * close button is bound in InitAfterPlayInComplete. A click on it raises OnModalDismissed and then
 * clears the controller. Both animations share m_PlayInOutSequence, so starting one kills the
 * other.
 */
#include "ui/menu/modal_settings_controller.hpp"

#include "app/dialogs/detail/dialog_transitions.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/zeph_application.hpp"
#include "framework/core/action_extensions.hpp"
#include "platform/ui/canvas_group.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

namespace {

// Filled by position, so the order matters. The last value is the one the credits and stats
// prompts fill with BACKGROUND_TRANSPARENCY; here it is a full 1.0.
constexpr detail::DialogTransitionTiming SETTINGS_TIMING{ModalSettingsController::ANIMATION_INSERT,
                                                         ModalSettingsController::ANIMATION_DURATION,
                                                         ModalSettingsController::POP_SCALE, 1.0f};

}  // namespace

ModalSettingsController::ModalSettingsController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {"LibraryCoreUIAssets"}) {}

ModalSettingsController::~ModalSettingsController() = default;

void ModalSettingsController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    m_Content = GetContent<ModalSettingsContent>();
    // Both groups start invisible so that the modal does not flash up before PlayIn animates it.
    if (m_Content && m_Content->BGGroup) m_Content->BGGroup->setAlpha(0.0f);
    if (m_Content && m_Content->ContentGroup) m_Content->ContentGroup->setAlpha(0.0f);
    ZEPHApplication* app = ZEPHApplication::Instance();
    // The loader is hidden after the groups are made transparent, so what it uncovers is not a
    // half-ready modal.
    if (app && app->GenericLoader()) app->GenericLoader()->Hide(ContentLoadProgress(), {});
}

void ModalSettingsController::PlayIn() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = detail::BuildDialogPlayIn(this, m_Content ? m_Content->BGGroup.get() : nullptr,
                                                    m_Content ? m_Content->ContentGroup.get() : nullptr,
                                                    SETTINGS_TIMING, [this] {
                                                        // The finished sequence is dropped before
                                                        // PlayInComplete, so code run from there finds an
                                                        // empty handle.
                                                        m_PlayInOutSequence = platform::tween::Sequence();
                                                        PlayInComplete();
                                                    });
}

void ModalSettingsController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    if (!m_Content || !m_Content->CloseButton) return;
    // Removing before adding keeps a single registration if this hook runs again, so one click
    // closes once.
    UnbindButtons();
    m_Content->CloseButton->onClick.add(this, &ModalSettingsController::HandleClose);
}

void ModalSettingsController::PlayOut() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = detail::BuildDialogPlayOut(this, m_Content ? m_Content->BGGroup.get() : nullptr,
                                                     m_Content ? m_Content->ContentGroup.get() : nullptr,
                                                     SETTINGS_TIMING, [this] {
                                                         m_PlayInOutSequence = platform::tween::Sequence();
                                                         PlayOutComplete();
                                                     });
}

void ModalSettingsController::UnbindButtons() {
    if (m_Content && m_Content->CloseButton)
        m_Content->CloseButton->onClick.remove(this, &ModalSettingsController::HandleClose);
}

// The local shared pointer keeps the controller alive if a listener releases the last outside
// reference. Unbinding comes first so that a second click cannot enter here again, and the
// disposed check covers a listener that has already torn the modal down.
void ModalSettingsController::HandleClose() {
    auto self = shared_from_this();
    UnbindButtons();
    velmo::ActionExtensions::Dispatch(OnModalDismissed);
    if (!IsDisposed()) ClearSelf();
}

void ModalSettingsController::DisposeSelf() {
    // The completion callbacks capture a raw this, so the sequence must not outlive the
    // controller.
    m_PlayInOutSequence.kill();
    OnModalDismissed.clear();
    UnbindButtons();
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
