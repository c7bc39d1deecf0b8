#pragma once
// The controller of one generic dialog shown in a content group. A pressed button closes the
// dialog first; its callback runs once the dialog has closed, so the callback may open a new
// dialog in the same group. Replacing the dialog closes it without running any callback.
#include <functional>
#include <memory>
#include <string>

#include "app/dialogs/error_generic_data_vo.hpp"
#include "framework/core/action_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"

namespace kvo::zeph {

class ErrorGenericController : public velmo::VAbstractDisposable {
public:
    static constexpr const char* TEMPLATE_KEY = "ErrorGeneric_VProc.template";

    explicit ErrorGenericController(std::shared_ptr<ErrorGenericDataVO> vo, std::string layer = "Gui ERROR");

    const std::shared_ptr<ErrorGenericDataVO>& DataVO() const { return m_DataVO; }
    const std::string& Layer() const { return m_Layer; }
    bool IsOpen() const { return m_IsOpen; }

    // Presses the button at the index (buttons in the order added). Ignored once a button was
    // pressed or the dialog closed; an index out of range throws std::out_of_range.
    void PressButton(size_t index);
    // Presses the first button whose label equals the text; false when none does.
    bool PressButtonWithText(const std::string& text);

    // Raised once when the dialog has closed, before a pressed button's callback runs.
    platform::Event<> OnDismissed;

    // Closes the dialog without running a callback (replaced or its group cleared).
    void Close();

protected:
    void DisposeSelf() override;

private:
    std::shared_ptr<ErrorGenericDataVO> m_DataVO;
    std::string m_Layer;
    bool m_IsOpen = true;
};

}  // namespace kvo::zeph
