/*
 * Sells a permanent upgrade in two steps. Init binds the record and shows either the price or the
 * owned label, depending on the player's data. A press takes the listeners off, compares the
 * balance with the cost and asks for confirmation; Confirm then spends the currency, records
 * ownership and redraws the cell. The listeners stay off while the dialog is open, so a second
 * press cannot start another purchase.
 */
#include "ui/store/permanent_upgrade_store_item_cell.hpp"

#include "app/audio_group.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/zeph_application.hpp"
#include "platform/core/log.hpp"
#include "player/data/user_data.hpp"
#include "player/data/vuzez_edir_spend_type.hpp"
#include "ui/store/permanent_upgrade_store_item_vo.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

void PermanentUpgradeStoreItemCell::Init(std::shared_ptr<AbstractStoreItemVO> vo) {
    AbstractStoreItemCell::Init(vo);
    // A record of another type makes the cast null. The base setup then stands alone, and the
    // methods below return early on the null record.
    m_UpgradeDataVO = std::dynamic_pointer_cast<PermanentUpgradeStoreItemVO>(vo);
    if (!m_UpgradeDataVO) return;
    if (DescriptionLbl) DescriptionLbl->setText(m_UpgradeDataVO->DescriptionKey);
    UpdatePreviewImage(m_UpgradeDataVO->IconSpriteAtlasID, m_UpgradeDataVO->IconSpriteID);
    UpdateState();
}

void PermanentUpgradeStoreItemCell::UpdateState() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    // Until the user data is initialized, ownership is unknown and the button is left as it was.
    if (!m_UpgradeDataVO || !app || !app->UserDataIsInitialized()) return;
    if (app->UserData()->DoesOwnDoubleVuzezEdirUpgrade()) {
        SetEngageInteractable(false);
        SetEngageLabel(OWNED_TEXT);
    } else {
        SetEngageInteractable(true);
        SetEngageLabel(QuantityUtil::FormatQuantityLongForm(m_UpgradeDataVO->VuzezEdirCost));
    }
}

void PermanentUpgradeStoreItemCell::HandleOnEngageButtonClicked() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!m_UpgradeDataVO || !app || !app->UserDataIsInitialized()) return;
    RemoveListeners();
    const int64_t cost = m_UpgradeDataVO->VuzezEdirCost;
    // A balance equal to the cost is enough: with a cost of 500, 499 shows the error and 500 goes
    // on to the dialog. The error path puts the listeners back at once because no dialog callback
    // will do it.
    if (app->UserData()->VuzezEdir() < cost) {
        app->ShowInsufficientVuzezEdirError(cost);
        AddListeners();
        return;
    }
    auto token = std::weak_ptr<platform::LifeToken>(lifeToken());
    app->ShowGenericError(ErrorGenericDataVO::Create()
                              ->AddHeaderRaw(m_UpgradeDataVO->TitleKey)
                              ->AddMessageBodyKey("CP_MODAL_PURCHASE_PERMANENT_UPGRADE_BODY")
                              ->AddVuzezEdir(cost)
                              ->AddBlackButtonWithCopy("CP_MODAL_BUTTON_NO",
                                                       [this, token] {
                                                           // Declining restores the listeners removed at the
                                                           // press. The token is tested first because the cell
                                                           // may be gone by the time the player answers.
                                                           if (platform::isLive(token)) AddListeners();
                                                       })
                              ->AddWhiteButtonWithCopy("CP_MODAL_BUTTON_YES", [this, token] {
                                  if (platform::isLive(token)) Confirm();
                              }));
}

void PermanentUpgradeStoreItemCell::Confirm() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!m_UpgradeDataVO || !app || !app->UserDataIsInitialized()) return;
    const std::string& id = m_UpgradeDataVO->ID;
    // Only known upgrades are paid for.
    if (id != DOUBLE_VUZEZ_EDIR_ID) {
        platform::log::error("Tried to award permanent upgrade with ID " + id +
                             " but no code path satisfies!");
        AddListeners();
        return;
    }
    std::shared_ptr<UserData> user = app->UserData();
    // The result of the spend decides the purchase, not the balance check made before the dialog.
    // Ownership is set only after the spend succeeds, so a refused spend grants nothing and leaves
    // the price on the button.
    if (user->SpendVuzezEdir(m_UpgradeDataVO->VuzezEdirCost, VuzezEdirSpendType::PERMANENT_UPGRADES,
                             m_UpgradeDataVO->DescriptionKey, true)) {
        app->PlayAudioCueOneShot(PURCHASE_CUE, AudioGroup::SFX, 1.0f);
        user->SetDoesOwnDoubleVuzezEdirUpgrade(true);
        // Redraws after ownership is set, since UpdateState reads that flag to switch to the owned
        // label.
        UpdateState();
    }
    AddListeners();
}

void PermanentUpgradeStoreItemCell::DisposeSelf() {
    m_UpgradeDataVO = nullptr;
    AbstractStoreItemCell::DisposeSelf();
}

}  // namespace kvo::zeph
