#pragma once
// One button row of a dialog: shows the upper-cased caption of its button record and, when
// tapped, hands the record's callback to the dialog's press handler. Taps report only while
// interaction is enabled; each EnableInteraction adds one more listener.
#include <functional>
#include <memory>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class ErrorGenericButtonDataVO;

class ErrorGenericButton : public velmo::VBehaviour {
public:
    using PressHandler = std::function<void(std::function<void()>)>;

    // Set in the row's template.
    platform::Ref<platform::ui::Text> Lbl;
    platform::Ref<SFXButton> Btn;

    // Keeps the record, shows its text upper-cased and keeps the press handler.
    void Init(std::shared_ptr<ErrorGenericButtonDataVO> vo, PressHandler onButtonPressed);
    void EnableInteraction();
    // Removes every listener added at run time (the button's own click sound included); the
    // template's persistent listeners stay.
    void DisableInteraction();

    const std::shared_ptr<ErrorGenericButtonDataVO>& DataVO() const { return m_DataVO; }

protected:
    void DisposeSelf() override;

private:
    void OnButtonTap();

    std::shared_ptr<ErrorGenericButtonDataVO> m_DataVO;
    PressHandler m_OnButtonPressed;
};

}  // namespace kvo::zeph
