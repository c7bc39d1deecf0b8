#pragma once
// The account modal: the CONNECT, LOGIN and REGISTER panels, one visible at a time, cross-faded by
// SetState. Closing the panel it opened with raises OnModalDismissed once and plays the modal out.
// The connect panel hands over to the cloud service's account link; the login and register forms
// validate as the player types but their submit buttons do nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class ErrorGenericController;
class ModalAccountContent;

class ModalAccountController : public AbstractZEPHController {
public:
    enum class DisplayState : int32_t { CONNECT = 0, LOGIN = 1, REGISTER = 2 };

    static constexpr const char* CONTENT_GROUP = "Gui ACCOUNT";
    static constexpr const char* TEMPLATE_KEY = "ModalAccount_VProc.template";
    static constexpr float ANIMATION_INSERT = 0.12f;
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float POP_SCALE = 0.9f;
    static constexpr float BACKGROUND_TRANSPARENCY = 0.8f;
    static const std::vector<std::string>& RequiredLibraries();

    explicit ModalAccountController(DisplayState state);
    ~ModalAccountController() override;

    platform::Event<> OnModalDismissed;

    void InitAfterTemplateLoadComplete() override;

    DisplayState CurrentState() const { return m_CurrentState; }
    // True until the modal has closed itself.
    bool IsOpen() const { return m_IsOpen && !IsDisposed(); }

    // Cross-fades from the current panel to the panel of the state.
    void SetState(DisplayState state);
    void InternalSetState(DisplayState state) { m_CurrentState = state; }
    // Unbinds the panels, raises OnModalDismissed (once) and clears the modal.
    void HandleCloseModal();
    void Dismiss() { HandleCloseModal(); }

    void ShowMsg(const std::string& headerKey, const std::string& msgKey, std::function<void()> onValidate);
    void CloseMsg() { m_MsgController = nullptr; }

protected:
    void DisposeSelf() override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;

private:
    void AddListeners(DisplayState state);
    void RemoveAllListeners();
    void KillSequence();

    DisplayState m_CurrentState;
    bool m_IsOpen = true;
    platform::tween::Sequence m_PlayInOutSequence;
    platform::Ref<ModalAccountContent> m_Content;
    std::shared_ptr<ErrorGenericController> m_MsgController;
};

}  // namespace kvo::zeph
