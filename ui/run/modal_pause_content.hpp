/*
 * Holds references only: BuildModalPause fills them when the template is built, and
 * ModalPauseController reads them to set texts, bind buttons and run fades.
 */
#pragma once
// The pause modal's template references.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class ModalPauseContent : public AbstractZEPHContent {
public:
    // The whole modal; its interactable flag switches the modal's interaction.
    platform::Ref<platform::ui::CanvasGroup> ModalRoot;
    platform::Ref<platform::ui::Text> TitleText;
    // Switched off by the controller when the boss's lookup gives no title sprite.
    platform::Ref<platform::ui::Image> EpisodeTitleImage;
    platform::Ref<platform::ui::Text> StageNameText;
    // Takes the place of StageNameText on nightmare stages; the controller activates one and
    // deactivates the other.
    platform::Ref<platform::Object> NightmareTitle;
    // The alpha of this button's own image shows whether sound is muted.
    platform::Ref<SFXButton> SFXToggleButton;
    platform::Ref<SFXButton> MusicToggleButton;
    platform::Ref<SFXButton> QuitButton;
    platform::Ref<platform::ui::Text> QuitText;
    platform::Ref<SFXButton> ResumeButton;
    platform::Ref<platform::ui::Text> ResumeText;
    platform::Ref<SFXButton> RestartButton;
    platform::Ref<platform::ui::Text> RestartText;
    // The panel.
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;
};

}  // namespace kvo::zeph
