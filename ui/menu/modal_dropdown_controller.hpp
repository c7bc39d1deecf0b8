#pragma once
// The dropdown modal: a titled list of text options, one of which the player picks and confirms
// with the done button (enabled once a row is chosen); the close button leaves without a choice.
// It issues "SHOWING_STORE_DROPDOWN" once played in and "HIDING_STORE_DROPDOWN" as it starts to
// play out.
#include <memory>
#include <vector>

#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/tween/sequence.hpp"

namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class DropdownCell;
class DropdownVO;
class ModalDropdownContent;

class ModalDropdownController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui DROPDOWN";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ModalDropdown_VProc.template";
    static constexpr const char* SHOWING_NOTIFICATION = "SHOWING_STORE_DROPDOWN";
    static constexpr const char* HIDING_NOTIFICATION = "HIDING_STORE_DROPDOWN";
    static constexpr float ANIMATION_INSERT = 0.12f;
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float POP_SCALE = 0.9f;
    static constexpr float PLAY_OUT_COMPLETE_DELAY = 0.1f;
    static constexpr int ONE_FRAME = 1;

    ModalDropdownController(std::shared_ptr<DropdownVO> data, bool showCart);
    ~ModalDropdownController() override;

    // Raised with the modal's list when the done button is pressed.
    platform::Event<DropdownVO*> OnElementChosen;

    void InitAfterTemplateLoadComplete() override;

protected:
    void DisposeSelf() override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;

private:
    void HandleOnCellSelected(DropdownCell* row);
    void HandleDoneBtnOnClick();
    void HandleCloseBtnOnClick();
    void UpdateDoneButton();
    void UnbindButtons();
    void KillSequence();

    platform::Ref<ModalDropdownContent> m_Content;
    std::vector<platform::Ref<DropdownCell>> m_Cells;
    std::shared_ptr<DropdownVO> m_DataVO;
    platform::Ref<DropdownCell> m_SelectedCell;
    platform::tween::Sequence m_PlayInOutSequence;
    std::shared_ptr<velmo::UpdateHandle> m_DelayedExecutionHandle;
    bool m_ShowCart = false;
};

}  // namespace kvo::zeph
