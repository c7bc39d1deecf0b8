#pragma once
// The roadmap modal: the rows of the roadmap data asset its template references, dated dividers
// and feature rows, rising into place one after another once the modal has played in. Closed by
// its close button, which raises OnModalDismissed and clears the modal.
#include <memory>
#include <vector>

#include "app/screens/abstract_zeph_content.hpp"
#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace platform::ui {
class CanvasGroup;
class RectTransform;
}  // namespace platform::ui

namespace kvo::zeph {

class AbstractRoadmapEntryControl;
class RoadmapDataAsset;
class SFXButton;

class ModalRoadmapContent : public AbstractZEPHContent {
public:
    std::shared_ptr<RoadmapDataAsset> DataAsset;
    platform::Ref<SFXButton> CloseButton;
    platform::Ref<platform::ui::RectTransform> ItemContainer;
    platform::Ref<platform::ui::RectTransform> HeaderArtRoot;
    platform::Ref<platform::ui::CanvasGroup> BGGroup;
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;
};

class ModalRoadmapController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui MODAL";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ModalRoadmap_VProc.template";
    static constexpr float ANIMATION_INSERT = 0.12f;
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float ITEM_STAGGER_DELAY = 0.1f;
    static constexpr float POP_SCALE = 0.9f;
    // Vertical room each row takes in the list.
    static constexpr float ROW_HEIGHT = 160.0f;

    ModalRoadmapController();
    ~ModalRoadmapController() override;

    platform::Event<> OnModalDismissed;

    const std::vector<platform::Ref<AbstractRoadmapEntryControl>>& ItemControls() const {
        return m_ItemControls;
    }

    void InitAfterTemplateLoadComplete() override;
    // Raises OnModalDismissed and clears the screen.
    void OnClose();

protected:
    void DisposeSelf() override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;

private:
    void Populate();
    void DisposeRows();
    void HandleClose();
    void UnbindClose();

    platform::Ref<ModalRoadmapContent> m_Content;
    platform::tween::Sequence m_PlayInOutSequence;
    std::vector<platform::Ref<AbstractRoadmapEntryControl>> m_ItemControls;
};

}  // namespace kvo::zeph
