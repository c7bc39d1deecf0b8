#pragma once
// Base of the dialogs: a dimmed background and a card that play in and out together, buttons that
// answer only between the end of the play-in and a press (or the start of a play-out), and two
// kinds of buttons. Template buttons come from the handler table a dialog returns; record buttons
// are built from button records, and a press closes the dialog and runs the pressed record's
// callback after the dialog has played out and been disposed. A dialog replaced by a forced show,
// or whose group is cleared, plays out without running any callback.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs/detail/dialog_transitions.hpp"
#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/ui/ui_event.hpp"

namespace platform {
class Transform;
}
namespace platform::ui {
class Button;
}

namespace kvo::zeph {

class AbstractDialogContent;
class ErrorGenericButton;
class ErrorGenericButtonDataVO;

class AbstractDialogController : public AbstractZEPHController {
public:
    ~AbstractDialogController() override;

    // Between the end of the play-in and a press (or the start of a play-out).
    bool IsInteractive() const { return m_IsInteractive; }
    // The record button widgets in order, once the card is built.
    const std::vector<platform::Ref<ErrorGenericButton>>& Buttons() const { return m_Buttons; }

protected:
    // One row of the handler table: a template button and what its click does.
    struct ButtonHandler {
        platform::ui::Button* Button;
        std::function<void()> OnClick;
    };

    AbstractDialogController(std::string contentGroupID, std::string contentTemplateID,
                             std::vector<std::string> contentRequiredLibraries,
                             const detail::DialogTransitionTiming& timing);

    // The content's background and panel groups, or null before the template loaded.
    AbstractDialogContent* DialogContent() const;
    // Hides the background and the panel until the play-in.
    void HideForPlayIn();

    // The template buttons' handlers; none by default. Read each time the buttons turn on.
    virtual std::vector<ButtonHandler> ButtonHandlers() { return {}; }
    // Turns every button on or off: the handler table's listeners and the record buttons.
    void SetInteraction(bool enabled);

    // Appends one record button per record under container (see detail::CreateDialogButtons); a
    // press goes to HandleOnButtonPressed.
    void CreateRecordButtons(platform::Transform* container,
                             const std::vector<std::shared_ptr<ErrorGenericButtonDataVO>>& records,
                             const std::string& logPrefix);
    // Ignored unless interactive: turns the buttons off, keeps the callback for after the
    // play-out and closes the dialog.
    void HandleOnButtonPressed(std::function<void()> buttonCallback);
    void ClearRecordButtons() { m_Buttons.clear(); }

    void DisposeSelf() override;
    void PlayIn() override;
    // The base step, then the buttons turn on.
    void InitAfterPlayInComplete() override;
    // The buttons turn off first, so a play-out that no press started takes no more presses.
    void PlayOut() override;
    // The group disposes this screen first; the pressed button's callback then finds it free.
    void PlayOutComplete() override;

private:
    struct Listener {
        platform::Ref<platform::ui::Button> Button;
        platform::ui::UIEvent<>::Token Token;
    };

    void RemoveListeners();
    void KillSequence();

    detail::DialogTransitionTiming m_Timing;
    platform::tween::Sequence m_PlayInOutSequence;
    std::function<void()> m_ButtonCallback;
    std::vector<platform::Ref<ErrorGenericButton>> m_Buttons;
    std::vector<Listener> m_Listeners;
    bool m_IsInteractive = false;
};

}  // namespace kvo::zeph
