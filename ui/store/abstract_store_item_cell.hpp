#pragma once
// A tile of a store grid: one catalogue record with a title, a preview image and one engage
// button. The button is armed after Init and disarmed while an action it started runs.
#include <memory>
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_element.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace kvo::zeph {

class AbstractStoreItemVO;
class CanvasCull;

class AbstractStoreItemCell : public velmo::VBehaviour {
public:
    static constexpr const char* PURCHASE_CUE = "Upgrade.asset";

    // Set in the cell's template.
    platform::Ref<platform::ui::Text> TitleLbl;
    platform::Ref<platform::ui::Text> EngageBtnLbl;
    platform::Ref<SFXButton> EngageBtn;
    platform::Ref<platform::ui::Image> PreviewImage;
    platform::Ref<platform::ui::RectTransform> ScalingRoot;
    platform::Ref<CanvasCull> m_CanvasCull;

    // Fills the cell from the record and arms its button; once, after the cell is parented.
    virtual void Init(std::shared_ptr<AbstractStoreItemVO> vo);
    virtual void HandleOnEngageButtonClicked() {}

    // Scales the visuals to fill a grid cell of that size.
    void AdjustScaleToFit(platform::Vec2 cellSize);
    // The named sprite of the library's sprite lookup; nothing for an empty sprite id.
    void UpdatePreviewImage(const std::string& spriteAtlasID, const std::string& spriteID);
    void AddListeners();
    void RemoveListeners();

    const std::shared_ptr<AbstractStoreItemVO>& DataVO() const { return m_DataVO; }
    CanvasCull* Culling() const { return m_CanvasCull.get(); }

protected:
    void DisposeSelf() override;
    void SetEngageLabel(const std::string& text);
    void SetEngageInteractable(bool interactable);

    std::shared_ptr<AbstractStoreItemVO> m_DataVO;
    platform::ui::LayoutElement* m_LayoutElement = nullptr;
    bool m_AreListenersAdded = false;
};

}  // namespace kvo::zeph
