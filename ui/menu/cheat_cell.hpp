#pragma once
// A row of the cheat panel: the cheat's name on a tinted button and, for a switch, its state.
#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class CheatCellVO;

class CheatCell : public velmo::VBehaviour {
public:
    static constexpr const char* TEMPLATE_ID = "CheatCell_VProc.template";
    static constexpr const char* ENABLED_TEXT = "ENABLED";
    static constexpr const char* DISABLED_TEXT = "DISABLED";

    platform::Ref<SFXButton> CheatBtn;
    platform::Ref<platform::ui::Text> StatusLbl;
    platform::Ref<platform::ui::Text> CheatNameLbl;

    bool IsCheatEnabled() const { return m_IsCheatEnabled; }
    CheatCellVO* VO() const { return m_VO; }

    // Draws the row, places it under the parent and binds its button.
    void InitValues(CheatCellVO* row, platform::Transform* parent);
    void UpdateCellInfo();

protected:
    void DisposeSelf() override;

private:
    void HandleCheatBtnOnClick();

    CheatCellVO* m_VO = nullptr;
    bool m_IsCheatEnabled = false;
};

}  // namespace kvo::zeph
