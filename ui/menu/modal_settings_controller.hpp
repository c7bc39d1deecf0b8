/*
 * Declares the modal's template references and the controller that drives them. The controller
 * fetches the references once the template has loaded, and its protected overrides then handle
 * opening, binding, closing and disposal.
 */
#pragma once
// The settings modal opened from the main menu's header. This build offers only its close button,
// which raises OnModalDismissed and clears the modal.
#include "app/screens/abstract_zeph_content.hpp"
#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace platform::ui {
class CanvasGroup;
class Text;
}  // namespace platform::ui

namespace kvo::zeph {

class SFXButton;

// The controller tests a reference before using it, so a template may leave one empty.
class ModalSettingsContent : public AbstractZEPHContent {
public:
    platform::Ref<platform::ui::Text> HeaderText;
    platform::Ref<SFXButton> CloseButton;
    platform::Ref<platform::ui::CanvasGroup> BGGroup;
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;
};

class ModalSettingsController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui MODAL";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ModalSettings_VProc.template";
    static constexpr float ANIMATION_INSERT = 0.12f;
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float POP_SCALE = 0.9f;

    ModalSettingsController();
    ~ModalSettingsController() override;

    // Raised before the controller clears itself, so listeners still find it alive. Disposal drops
    // the listeners.
    platform::Event<> OnModalDismissed;

    void InitAfterTemplateLoadComplete() override;

protected:
    void DisposeSelf() override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;

private:
    void HandleClose();
    void UnbindButtons();

    // Empty until InitAfterTemplateLoadComplete has run, which is why the other methods test it.
    platform::Ref<ModalSettingsContent> m_Content;
    // Holds the opening or the closing animation, whichever was started last.
    platform::tween::Sequence m_PlayInOutSequence;
};

}  // namespace kvo::zeph
