#pragma once
// One button row of a dialog: shows the caption of its button record upper-cased by the current
// culture and, when tapped, hands the record's callback to the dialog's press handler. Taps report
// only while interaction is enabled.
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
    // Adds the row's tap handler to the button; it is never added twice.
    void EnableInteraction();
    // Removes the row's tap handler only: the button keeps its click sound and tracking.
    void DisableInteraction();

    const std::shared_ptr<ErrorGenericButtonDataVO>& DataVO() const { return m_DataVO; }

protected:
    void DisposeSelf() override;

private:
    void OnButtonTap();
    void RemoveTapHandler();

    std::shared_ptr<ErrorGenericButtonDataVO> m_DataVO;
    PressHandler m_OnButtonPressed;
};

}  // namespace kvo::zeph
