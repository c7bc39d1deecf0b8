#pragma once
// A button with a label inside another screen: tapping it opens the dropdown modal with its
// options; the choice comes back on the label and through OnOptionChosen. OnClosed follows when
// the modal starts to play out, with or without a choice.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class DropdownVO;
class ModalDropdownController;

class GenericOptionDropdown : public velmo::VBehaviour {
public:
    platform::Ref<SFXButton> SelectBtn;
    platform::Ref<platform::ui::Text> OptionLbl;

    platform::Event<const std::string&> OnOptionChosen;
    platform::Event<> OnWillOpen;
    platform::Event<> OnClosed;

    // The button works from this call on.
    void Init(std::string header, std::vector<std::string> options,
              std::optional<std::string> currentSelection);

    const std::optional<std::string>& SelectedOption() const { return m_SelectedOption; }

protected:
    void DisposeSelf() override;

private:
    void UpdateLabel();
    void HandleSelectBtnOnClick();
    void HandleOnElementChosen(DropdownVO* vo);
    void HandleDropdownHiding();

    std::string m_Header;
    std::vector<std::string> m_Options;
    std::optional<std::string> m_SelectedOption;
    // The modal it opened, until a choice comes back.
    std::weak_ptr<ModalDropdownController> m_DropdownController;
    bool m_IsListeningForClose = false;
};

}  // namespace kvo::zeph
