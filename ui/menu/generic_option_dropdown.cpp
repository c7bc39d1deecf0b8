/*
 * Runs a button that opens a modal list and reports the pick. Init stores the header, options and
 * current choice and hooks the button; a tap builds a new value object and controller, hooks the
 * choice event, shows the modal and subscribes to its hiding notification. Choice and closing
 * arrive by separate paths: one updates the label and dispatches OnOptionChosen, the other ends
 * the subscription and dispatches OnClosed. m_IsListeningForClose pairs each subscription with one
 * removal.
 */
#include "ui/menu/generic_option_dropdown.hpp"

#include "app/zeph_application.hpp"
#include "framework/content/content_manager.hpp"
#include "framework/core/action_extensions.hpp"
#include "framework/core/subscriber.hpp"
#include "ui/menu/dropdown_vo.hpp"
#include "ui/menu/modal_dropdown_controller.hpp"

namespace kvo::zeph {

void GenericOptionDropdown::Init(std::string header, std::vector<std::string> options,
                                 std::optional<std::string> currentSelection) {
    m_Header = std::move(header);
    m_Options = std::move(options);
    m_SelectedOption = std::move(currentSelection);
    UpdateLabel();
    if (!SelectBtn) return;
    // Removing first leaves a single handler when Init runs again; otherwise one tap would open
    // two modals.
    SelectBtn->onClick.remove(this, &GenericOptionDropdown::HandleSelectBtnOnClick);
    SelectBtn->onClick.add(this, &GenericOptionDropdown::HandleSelectBtnOnClick);
}

void GenericOptionDropdown::UpdateLabel() {
    if (!OptionLbl) return;
    // A missing and an empty selection are treated alike: with header "Region" and no choice, the
    // button reads "Region".
    OptionLbl->setText(m_SelectedOption && !m_SelectedOption->empty() ? *m_SelectedOption : m_Header);
}

void GenericOptionDropdown::HandleSelectBtnOnClick() {
    auto vo = std::make_shared<DropdownVO>(m_Header, m_Options, m_SelectedOption);
    auto controller = std::make_shared<ModalDropdownController>(vo, false);
    // Held weakly, so this control does not prolong the modal's life and must lock the pointer
    // before using it.
    m_DropdownController = controller;
    controller->OnElementChosen.add(this, &GenericOptionDropdown::HandleOnElementChosen);
    if (ZEPHApplication* app = ZEPHApplication::Instance(); app && app->m_ContentManager)
        app->m_ContentManager->Show(controller);
    if (!m_IsListeningForClose) {
        m_IsListeningForClose = true;
        velmo::Subscriber::Instance().Subscribe(ModalDropdownController::HIDING_NOTIFICATION, this,
                                                &GenericOptionDropdown::HandleDropdownHiding);
    }
    velmo::ActionExtensions::Dispatch(OnWillOpen);
}

void GenericOptionDropdown::HandleOnElementChosen(DropdownVO* vo) {
    if (auto controller = m_DropdownController.lock())
        controller->OnElementChosen.remove(this, &GenericOptionDropdown::HandleOnElementChosen);
    m_DropdownController.reset();
    // Without a chosen cell the old selection and label stay and OnOptionChosen is not sent.
    if (!vo || !vo->SelectedCell) return;
    m_SelectedOption = vo->SelectedCell->Label;
    UpdateLabel();
    velmo::ActionExtensions::Dispatch(OnOptionChosen, *m_SelectedOption);
}

void GenericOptionDropdown::HandleDropdownHiding() {
    if (!m_IsListeningForClose) return;
    // Cleared before OnClosed goes out, so a listener that leads to a reopening gets a new
    // subscription.
    m_IsListeningForClose = false;
    velmo::Subscriber::Instance().Unsubscribe(ModalDropdownController::HIDING_NOTIFICATION, this,
                                              &GenericOptionDropdown::HandleDropdownHiding);
    velmo::ActionExtensions::Dispatch(OnClosed);
}

void GenericOptionDropdown::DisposeSelf() {
    if (m_IsListeningForClose) {
        m_IsListeningForClose = false;
        velmo::Subscriber::Instance().Unsubscribe(ModalDropdownController::HIDING_NOTIFICATION, this,
                                                  &GenericOptionDropdown::HandleDropdownHiding);
    }
    if (SelectBtn) SelectBtn->onClick.remove(this, &GenericOptionDropdown::HandleSelectBtnOnClick);
    m_Options.clear();
    OnOptionChosen.clear();
    OnWillOpen.clear();
    OnClosed.clear();
    // The base class is disposed last, after the control's own hooks are gone.
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
