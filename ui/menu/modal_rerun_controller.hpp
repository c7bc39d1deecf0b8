#pragma once
// States what a rerun resets and what it gives for the player's current level; RERUN runs the
// rerun in the player's data (which saves, syncs and restarts the application), CANCEL only
// closes. Either closes by raising OnModalDismissed and clearing itself.
#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace platform {
class Templates;
}

namespace kvo::zeph {

class ModalRerunContent;

class ModalRerunController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui MODAL";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ModalRerun_VProc.template";
    static constexpr float ANIMATION_INSERT = 0.12f;
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float POP_SCALE = 0.9f;

    ModalRerunController();
    ~ModalRerunController() override;

    platform::Event<> OnModalDismissed;

    void InitAfterTemplateLoadComplete() override;
    // Raises OnModalDismissed and clears the screen.
    void OnClose();

protected:
    void DisposeSelf() override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;

private:
    void Populate();
    void BindButtons();
    void UnbindButtons();
    void KillSequence();
    void HandleRerun();
    void HandleCancel();

    platform::Ref<ModalRerunContent> m_Content;
    platform::tween::Sequence m_PlayInOutSequence;
};

void RegisterModalRerunTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
