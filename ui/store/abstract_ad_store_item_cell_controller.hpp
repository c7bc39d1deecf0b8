#pragma once
// What an ad cell's button does: the controller polls its state every frame of its own update
// handle and arms and disarms the cell's button through the cell's callbacks.
#include <functional>
#include <memory>
#include <string>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/sfx_button.hpp"

namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

class AdStoreItemVO;

class AbstractAdStoreItemCellController : public velmo::VAbstractDisposable {
public:
    static constexpr const char* LOADING_TEXT = "Loading";

    AbstractAdStoreItemCellController(std::shared_ptr<AdStoreItemVO> vo, platform::Ref<SFXButton> engageBtn,
                                      platform::Ref<platform::ui::Text> engageBtnLbl,
                                      std::function<void()> addButtonListener,
                                      std::function<void()> removeButtonListener);

    virtual void UpdateAvailableState() = 0;
    virtual void HandleOnEngageButtonClicked() = 0;

protected:
    void DisposeSelf() override;
    void SetButton(bool interactable, const std::string& text);
    void ArmButton();
    // A generic dialog with the reward texts and a white OK running onOK.
    static void ShowRewardDialog(int64_t amount, std::function<void()> onOK);

    std::shared_ptr<velmo::UpdateHandle> m_UpdateHandle;
    std::shared_ptr<AdStoreItemVO> m_DataVO;
    platform::Ref<SFXButton> m_EngageBtn;
    platform::Ref<platform::ui::Text> m_EngageBtnLbl;
    std::function<void()> m_AddButtonListener;
    std::function<void()> m_RemoveButtonListener;
};

}  // namespace kvo::zeph
