#pragma once
// The pause modal over a paused run: names the episode and stage, switches interface sounds and
// music, and leads back to the game (OnResumeGame, the opener resumes the world), to a restart of
// the act or to the main menu; the last two ask first. Changed settings are saved before it
// clears itself.
#include <functional>
#include <memory>
#include <string>

#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace platform {
class Templates;
}

namespace kvo::zeph {

class LocalSettings;
class ModalPauseContent;
class SFXButton;

class ModalPauseController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui MODAL";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ModalPause_VProc.template";
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float POP_SCALE = 0.9f;
    static constexpr float RESUME_FADE_DURATION = 0.5f;
    static constexpr float MUTED_ALPHA = 0.5f;

    ModalPauseController();
    ~ModalPauseController() override;

    // Raised once, when the player goes back to the game.
    platform::Event<> OnResumeGame;

    void InitAfterTemplateLoadComplete() override;

protected:
    void DisposeSelf() override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;

private:
    void SetInteraction(bool on);
    void DrawToggle(SFXButton* button, bool muted);
    void BindButtons();
    void UnbindButtons();
    void KillSequence();
    void HandleSFXToggle();
    void HandleMusicToggle();
    void HandleResume();
    void HandleRestart();
    void HandleQuit();
    // The confirmation whose copy keys start with copyPrefix: Cancel hands interaction back, Ok
    // runs exit and closes the modal.
    void ShowExitConfirmation(const std::string& copyPrefix, std::function<void()> exit);
    void HandleClose();

    std::shared_ptr<LocalSettings> m_Data;
    platform::Ref<ModalPauseContent> m_Content;
    platform::tween::Sequence m_PlayInOutSequence;
    bool m_IsClosing = false;
};

void RegisterModalPauseTemplates(platform::Templates& templates);

}  // namespace kvo::zeph
