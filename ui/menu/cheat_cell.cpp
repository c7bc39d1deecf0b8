/*
 * Draws one cheat row and runs its action when the button is pressed. InitValues stores a plain
 * pointer to the row data, which the cell does not own, so the data must outlive its use here. The
 * on/off state lives in that data: a press flips it there, and UpdateCellInfo copies it into the
 * cell and redraws.
 */
#include "ui/menu/cheat_cell.hpp"

#include "platform/core/object.hpp"
#include "platform/ui/image.hpp"
#include "ui/menu/cheat_cell_vo.hpp"

namespace kvo::zeph {

void CheatCell::InitValues(CheatCellVO* row, platform::Transform* parent) {
    m_VO = row;
    UpdateCellInfo();
    platform::Transform& transform = object().transform();
    transform.setParent(parent, false);
    transform.setLocalPosition(platform::Vec3(0.0f, 0.0f, 0.0f));
    transform.setLocalRotation(platform::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.setLocalScale(platform::Vec3(1.0f, 1.0f, 1.0f));
    if (CheatBtn) {
        // Removing first keeps a cell that is initialised again from running its handler twice per
        // press.
        CheatBtn->onClick.remove(this, &CheatCell::HandleCheatBtnOnClick);
        CheatBtn->onClick.add(this, &CheatCell::HandleCheatBtnOnClick);
    }
}

void CheatCell::UpdateCellInfo() {
    if (!m_VO) return;
    if (m_VO->IsToggle) {
        m_IsCheatEnabled = m_VO->IsCurrentlyEnabled;
        if (StatusLbl) {
            StatusLbl->object().setActive(true);
            StatusLbl->setText(m_IsCheatEnabled ? ENABLED_TEXT : DISABLED_TEXT);
            StatusLbl->setColor(m_IsCheatEnabled ? platform::Color(0.0f, 1.0f, 0.0f, 1.0f)
                                                 : platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
        }
    } else if (StatusLbl) {
        StatusLbl->object().setActive(false);
    }
    if (CheatNameLbl) CheatNameLbl->setText(m_VO->CheatName);
    if (CheatBtn) {
        if (auto* image = CheatBtn->object().get<platform::ui::Image>()) {
            const platform::Color c = m_VO->Color;
            // Moves each channel 66% of the way to 1, alpha included: 0 becomes 0.66, 0.5 becomes
            // 0.83 and 1 stays 1.
            auto lighten = [](float v) { return v + (1.0f - v) * 0.66f; };
            image->setColor(platform::Color(lighten(c.r), lighten(c.g), lighten(c.b), lighten(c.a)));
        }
    }
}

void CheatCell::HandleCheatBtnOnClick() {
    if (!m_VO) return;
    if (!m_VO->IsToggle) {
        if (m_VO->CheatAction) m_VO->CheatAction();
        return;
    }
    m_VO->IsCurrentlyEnabled = !m_VO->IsCurrentlyEnabled;
    // The refresh copies the flipped state into m_IsCheatEnabled, which is then passed to the
    // action, so it must come first.
    UpdateCellInfo();
    if (m_VO && m_VO->CheatActionToggle) m_VO->CheatActionToggle(m_IsCheatEnabled);
}

void CheatCell::DisposeSelf() {
    if (CheatBtn) CheatBtn->onClick.remove(this, &CheatCell::HandleCheatBtnOnClick);
    m_VO = nullptr;
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
