/*
 * Holds the state that ties the section's layout to its animation. InitDropdown must run first,
 * since it measures the collapsed height, computes the open height and binds the button.
 */
#pragma once
// One episode's collapsible section of the stats prompt: a header button that opens the rows over
// 0.5 s (the arrow turning to 90°) and closes them again. A tap while it moves does nothing.
#include <memory>
#include <string>
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_element.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class StatsCell;
class StatsCellVO;

class StatsDropdown : public velmo::VBehaviour {
public:
    static constexpr const char* TEMPLATE_ID = "StatsDropdown_VProc.template";
    // The open height is computed from this value and not measured, so it has to match the real
    // height of a cell.
    static constexpr float STAT_CELL_HEIGHT = 60.0f;
    static constexpr float DROPDOWN_OPEN_DURATION = 0.5f;
    static constexpr float DROPDOWN_ARROR_Z_ROT_TO = 90.0f;

    platform::Ref<platform::ui::LayoutElement> DropdownLayoutElement;
    platform::Ref<platform::ui::Text> DropdownHeaderLbl;
    platform::Ref<SFXButton> DropdownButton;
    platform::Ref<platform::ui::Image> DropdownArrowImg;
    platform::Ref<platform::ui::VerticalLayout> DropdownContentLayoutGroup;
    // Parent of the created cells; its height follows the extension.
    platform::Ref<platform::ui::RectTransform> DropdownContentRect;

    void InitDropdown(const std::string& headerText, platform::Transform* parent,
                      const std::vector<std::shared_ptr<StatsCellVO>>& stats);

    // Zero when closed and equal to ContentMaxHeight() when fully open, with values in between
    // while the animation runs.
    float HeightExtension() const { return m_HeightExtension; }
    float ContentMaxHeight() const { return m_ContentMaxHeight; }

protected:
    void DisposeSelf() override;

private:
    void HandleOnDropdownOpen();
    void HandleOnDropdownClose();
    // onComplete runs when the animation finishes and binds the handler for the next tap.
    void Animate(float heightExtension, float arrowZ, void (StatsDropdown::*onComplete)());
    void SetHeightExtension(float value);
    void Unbind();
    void BindOpen();
    void BindClose();

    bool m_DropdownOpen = false;
    float m_HeightExtension = 0.0f;
    // Collapsed height, added to the extension whenever the layout element is resized.
    float m_LayoutMinHeight = 0.0f;
    float m_ContentMaxHeight = 0.0f;
    platform::tween::Sequence m_DropdownSequence;
    // Created as unmanaged components, so DisposeSelf has to dispose them itself.
    std::vector<platform::Ref<StatsCell>> m_StatsCells;
};

}  // namespace kvo::zeph
