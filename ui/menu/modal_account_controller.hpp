#pragma once
// The account modal: connect, log in or register. It opens on the page of its display state and
// raises OnModalDismissed once when it closes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/action_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"

namespace kvo::zeph {

class ModalAccountController : public velmo::VAbstractDisposable,
                               public std::enable_shared_from_this<ModalAccountController> {
public:
    enum class DisplayState : int32_t { CONNECT = 0, LOGIN = 1, REGISTER = 2 };

    static constexpr const char* CONTENT_GROUP = "Gui ACCOUNT";
    static constexpr const char* TEMPLATE_KEY = "ModalAccount_VProc.template";
    static const std::vector<std::string>& RequiredLibraries();

    explicit ModalAccountController(DisplayState state);

    DisplayState State() const { return m_State; }
    bool IsOpen() const { return m_IsOpen; }

    // Closes the modal; the first call raises OnModalDismissed.
    void Dismiss();

    platform::Event<> OnModalDismissed;

protected:
    void DisposeSelf() override;

private:
    DisplayState m_State;
    bool m_IsOpen = true;
};

}  // namespace kvo::zeph
