/*
 * Fills a store entry from its record and connects its engage button to a virtual click handler
 * that subclasses override. Init stores the record before it sets the title and attaches the
 * listener, and DisposeSelf undoes this. Template parts are checked before use, so an entry can
 * lack a picture, pip or label.
 */
#include "ui/store/abstract_store_item.hpp"

#include <exception>
#include <stdexcept>

#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/core/log.hpp"
#include "ui/store/abstract_store_item_vo.hpp"
#include "ui/widgets/canvas_cull.hpp"

namespace kvo::zeph {

void AbstractStoreItem::Init(std::shared_ptr<AbstractStoreItemVO> record) {
    m_DataVO = std::move(record);
    m_CanvasCull = sceneObject().get<CanvasCull>();
    // The title is written only while its label is active in the hierarchy; a label that is hidden
    // at this point keeps its template text.
    if (m_TitleText && m_TitleText->object().activeInHierarchy() && m_DataVO)
        m_TitleText->setText(m_DataVO->TitleKey);
    AddListeners();
}

void AbstractStoreItem::AddListeners() {
    // Without a button the flag stays false, so a later call can still attach the listener.
    if (m_AreListenersAdded || !m_EngageButton) return;
    m_AreListenersAdded = true;
    m_EngageButton->onClick.add(this, &AbstractStoreItem::HandleOnEngageButtonClicked);
}

void AbstractStoreItem::RemoveListeners() {
    if (!m_AreListenersAdded) return;
    m_AreListenersAdded = false;
    if (m_EngageButton) m_EngageButton->onClick.remove(this, &AbstractStoreItem::HandleOnEngageButtonClicked);
}

void AbstractStoreItem::SetPipVisible(bool isVisible) {
    if (m_PipGO) m_PipGO->setActive(isVisible);
}

void AbstractStoreItem::UpdatePreviewImage(const std::string& spriteAtlasID, const std::string& spriteID) {
    if (spriteID.empty() || !m_PreviewImage) return;
    try {
        auto* lookup =
            velmo::AssetManager::Instance()->GetManagedComponent<velmo::SpriteAtlasLookup>(spriteAtlasID);
        // A missing lookup joins the path of a failed load: the catch below logs a warning and the
        // entry keeps the picture it had.
        if (!lookup) throw std::runtime_error("no sprite lookup " + spriteAtlasID);
        m_PreviewImage->setSprite(lookup->GetSpriteByName(spriteID));
        m_PreviewImage->setPreserveAspect(true);
    } catch (const std::exception& e) {
        platform::log::warning("[StoreItem] - No picture " + spriteID + ": " + e.what());
    }
}

void AbstractStoreItem::HandleOnCanvasCull() {
    if (m_CanvasCull) m_CanvasCull->UpdateCulling();
}

void AbstractStoreItem::SetButton(bool interactable, const std::string& text) {
    if (m_EngageButton) m_EngageButton->setInteractable(interactable);
    if (m_EngageButtonText) m_EngageButtonText->setText(text);
}

std::string AbstractStoreItem::Copy(const std::string& key) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    // With no application or locale manager the raw key is returned, so a label still shows some
    // text.
    return app && app->m_LocaleManager ? app->m_LocaleManager->GetCopy(key) : key;
}

void AbstractStoreItem::LogCreationFailure(const std::string& templateID, const std::string& tag) {
    platform::log::error("[" + tag + "] failed to create " + templateID);
}

void AbstractStoreItem::DisposeSelf() {
    m_DataVO = nullptr;
    m_CanvasCull.reset();
    RemoveListeners();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
