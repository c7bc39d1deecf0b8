/*
 * Shows one dropdown option and reports clicks on it. Init copies the label and the starting
 * selection from the data. A click only raises OnSelected with this cell and leaves the look
 * alone; the look changes when SetIsSelected is called from outside.
 */
#include "ui/menu/dropdown_cell.hpp"

#include "framework/core/action_extensions.hpp"
#include "platform/core/transform.hpp"
#include "ui/menu/dropdown_cell_vo.hpp"

namespace kvo::zeph {

void DropdownCell::Init(std::shared_ptr<DropdownCellVO> vo, platform::Transform* parent) {
    m_DataVO = std::move(vo);
    const std::string label = m_DataVO ? m_DataVO->Label : std::string();
    // Both looks carry the text, since UpdateState shows one of them at a time.
    if (OptionSelectedLbl) OptionSelectedLbl->setText(label);
    if (OptionDeselectedLbl) OptionDeselectedLbl->setText(label);
    platform::Transform& t = transform();
    t.setParent(parent, false);
    t.setLocalPosition(platform::Vec3(0.0f, 0.0f, 0.0f));
    t.setLocalRotation(platform::identityQuat());
    t.setLocalScale(platform::Vec3(1.0f, 1.0f, 1.0f));
    m_IsSelected = m_DataVO && m_DataVO->IsSelected;
    // Called directly because SetIsSelected(false) would return early on a new cell and leave the
    // template's look.
    UpdateState();
    if (SelectBtn) SelectBtn->onClick.add(this, &DropdownCell::HandleSelectBtnOnClick);
}

void DropdownCell::SetIsSelected(bool value) {
    if (m_IsSelected == value) return;
    m_IsSelected = value;
    UpdateState();
}

void DropdownCell::UpdateState() {
    // The button's target graphic must belong to the look that is shown, so it switches together
    // with the two objects.
    if (SelectBtn)
        SelectBtn->setTargetGraphic(m_IsSelected ? static_cast<platform::ui::Graphic*>(SelectedImage.get())
                                                 : DeselectedImage.get());
    if (SelectedGO) SelectedGO->setActive(m_IsSelected);
    if (DeselectedGO) DeselectedGO->setActive(!m_IsSelected);
}

void DropdownCell::HandleSelectBtnOnClick() {
    velmo::ActionExtensions::Dispatch(OnSelected, this);
}

void DropdownCell::DisposeSelf() {
    if (SelectBtn) SelectBtn->onClick.remove(this, &DropdownCell::HandleSelectBtnOnClick);
    OnSelected.clear();
    m_DataVO = nullptr;
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
