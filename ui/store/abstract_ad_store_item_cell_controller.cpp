/*
 * Base for the controllers behind ad cells: it ties a subclass's state check to an update handle
 * and offers helpers for the button and the reward dialog. The subscription lasts from the
 * constructor to DisposeSelf, so a controller has to be disposed to stop polling.
 */
#include "ui/store/abstract_ad_store_item_cell_controller.hpp"

#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "framework/delayed/update_handle.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/base/format.hpp"
#include "ui/store/ad_store_item_vo.hpp"

namespace kvo::zeph {

AbstractAdStoreItemCellController::AbstractAdStoreItemCellController(
    std::shared_ptr<AdStoreItemVO> vo, platform::Ref<SFXButton> engageBtn,
    platform::Ref<platform::ui::Text> engageBtnLbl, std::function<void()> addButtonListener,
    std::function<void()> removeButtonListener)
    : m_DataVO(std::move(vo)),
      m_EngageBtn(std::move(engageBtn)),
      m_EngageBtnLbl(std::move(engageBtnLbl)),
      m_AddButtonListener(std::move(addButtonListener)),
      m_RemoveButtonListener(std::move(removeButtonListener)) {
    m_UpdateHandle = velmo::UpdateHandle::Create(m_DataVO ? m_DataVO->ID : std::string());
    // Only subscribed, not called: UpdateAvailableState is pure virtual here and the subclass is
    // not built yet.
    m_UpdateHandle->OnUpdate.add(this, &AbstractAdStoreItemCellController::UpdateAvailableState);
}

void AbstractAdStoreItemCellController::SetButton(bool interactable, const std::string& text) {
    if (m_EngageBtn) m_EngageBtn->setInteractable(interactable);
    if (m_EngageBtnLbl) m_EngageBtnLbl->setText(text);
}

void AbstractAdStoreItemCellController::ArmButton() {
    if (m_AddButtonListener) m_AddButtonListener();
}

void AbstractAdStoreItemCellController::ShowRewardDialog(int64_t amount, std::function<void()> onOK) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    // Without an application there is no dialog, and onOK never runs.
    if (!app) return;
    auto vo = ErrorGenericDataVO::Create()
                  ->AddHeaderKey("CP_MODAL_STORE_AD_REWARD_HEADER")
                  ->AddMessageTitleKey("CP_MODAL_STORE_AD_REWARD_TITLE");
    // The body contains the amount, so its copy is looked up and formatted here and passed raw,
    // while the other texts go by key.
    vo->AddMessageBodyRaw(platform::base::format(vo->GetCopy("CP_MODAL_STORE_AD_REWARD_BODY"), amount))
        ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_OK", std::move(onOK));
    app->ShowGenericError(vo);
}

void AbstractAdStoreItemCellController::DisposeSelf() {
    // Unsubscribes before disposing the handle; the null check makes a repeated call harmless.
    if (m_UpdateHandle) {
        m_UpdateHandle->OnUpdate.remove(this, &AbstractAdStoreItemCellController::UpdateAvailableState);
        m_UpdateHandle->Dispose();
        m_UpdateHandle = nullptr;
    }
    // Dropping the callbacks releases whatever they captured.
    m_AddButtonListener = nullptr;
    m_RemoveButtonListener = nullptr;
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
