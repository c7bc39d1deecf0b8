#pragma once
// One row of the dropdown modal: a button whose look (and target graphic) follows whether the row
// is the chosen one.
#include <memory>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class DropdownCellVO;

class DropdownCell : public velmo::VBehaviour {
public:
    static constexpr const char* TEMPLATE_ID = "DropdownCell_VProc.template";

    platform::Ref<SFXButton> SelectBtn;
    platform::Ref<platform::Object> SelectedGO;
    platform::Ref<platform::Object> DeselectedGO;
    platform::Ref<platform::ui::Image> SelectedImage;
    platform::Ref<platform::ui::Image> DeselectedImage;
    platform::Ref<platform::ui::Text> OptionSelectedLbl;
    platform::Ref<platform::ui::Text> OptionDeselectedLbl;

    platform::Event<DropdownCell*> OnSelected;

    void Init(std::shared_ptr<DropdownCellVO> vo, platform::Transform* parent);

    bool IsSelected() const { return m_IsSelected; }
    // Redraws when the value changes.
    void SetIsSelected(bool value);
    const std::shared_ptr<DropdownCellVO>& DataVO() const { return m_DataVO; }

protected:
    void DisposeSelf() override;

private:
    void UpdateState();
    void HandleSelectBtnOnClick();

    bool m_IsSelected = false;
    std::shared_ptr<DropdownCellVO> m_DataVO;
};

}  // namespace kvo::zeph
