#pragma once
// The pause modal the in-run screen opens after pausing the world. So far it offers only the way
// back to the game: its resume button raises OnResumeGame and the modal clears itself.
#include "app/screens/abstract_zeph_content.hpp"
#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"

namespace platform {
class Templates;
}

namespace kvo::zeph {

class SFXButton;

class ModalPauseContent : public AbstractZEPHContent {
public:
    // Its interactable flag is the modal's interaction switch.
    platform::Ref<platform::ui::CanvasGroup> ModalRoot;
    platform::Ref<SFXButton> ResumeButton;
};

class ModalPauseController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui MODAL";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ModalPause_VProc.template";

    ModalPauseController();
    ~ModalPauseController() override;

    // Raised once, when the player chooses to go back to the game.
    platform::Event<> OnResumeGame;

    void InitAfterTemplateLoadComplete() override;

protected:
    void PlayIn() override { PlayInComplete(); }
    void InitAfterPlayInComplete() override;
    void PlayOut() override { PlayOutComplete(); }
    void DisposeSelf() override;

private:
    void SetInteractable(bool on);
    void HandleResumeClicked();

    ModalPauseContent* m_Content = nullptr;
};

void RegisterModalPauseTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
