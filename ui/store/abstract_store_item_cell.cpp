/*
 * Fills a grid tile from its record and guards its engage button with a flag that keeps the click
 * handler from being attached twice. Subclasses call AddListeners and RemoveListeners to arm and
 * disarm the tile around an action, while SetEngageInteractable changes the button's own state and
 * leaves the listener alone.
 */
#include "ui/store/abstract_store_item_cell.hpp"

#include <exception>

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "ui/store/abstract_store_item_vo.hpp"

namespace kvo::zeph {

void AbstractStoreItemCell::Init(std::shared_ptr<AbstractStoreItemVO> vo) {
    m_LayoutElement = sceneObject().get<platform::ui::LayoutElement>();
    // The preferred height is pinned to the template's minimum height.
    if (m_LayoutElement) m_LayoutElement->setPreferredHeight(m_LayoutElement->minHeight());
    m_DataVO = std::move(vo);
    if (TitleLbl && m_DataVO) TitleLbl->setText(m_DataVO->TitleKey);
    AddListeners();
}

// Width and height are scaled separately, so the visuals fill the cell even if that stretches
// them: a 100 by 200 root in a 150 by 200 cell gets a scale of 1.5 by 1.
void AbstractStoreItemCell::AdjustScaleToFit(platform::Vec2 cellSize) {
    if (!ScalingRoot) return;
    const platform::Rect rect = ScalingRoot->rect();
    // A root without a size, for instance before layout has run, would cause a division by zero,
    // so its scale is left as it is.
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    ScalingRoot->transform().setLocalScale(
        platform::Vec3(cellSize.x / rect.width, cellSize.y / rect.height, 1.0f));
}

void AbstractStoreItemCell::UpdatePreviewImage(const std::string& spriteAtlasID,
                                               const std::string& spriteID) {
    if (spriteID.empty() || !PreviewImage) return;
    try {
        auto* lookup =
            velmo::AssetManager::Instance()->GetManagedComponent<velmo::SpriteAtlasLookup>(spriteAtlasID);
        // Thrown to reach the handler below, which turns a missing preview into a warning instead
        // of a failed Init.
        if (!lookup) throw std::runtime_error("no sprite lookup " + spriteAtlasID);
        PreviewImage->setSprite(lookup->GetSpriteByName(spriteID));
        PreviewImage->setPreserveAspect(true);
    } catch (const std::exception& e) {
        platform::log::warning("[StoreItemCell] - No preview " + spriteID + ": " + e.what());
    }
}

void AbstractStoreItemCell::AddListeners() {
    if (m_AreListenersAdded || !EngageBtn) return;
    m_AreListenersAdded = true;
    EngageBtn->onClick.add(this, &AbstractStoreItemCell::HandleOnEngageButtonClicked);
}

void AbstractStoreItemCell::RemoveListeners() {
    if (!m_AreListenersAdded) return;
    m_AreListenersAdded = false;
    if (EngageBtn) EngageBtn->onClick.remove(this, &AbstractStoreItemCell::HandleOnEngageButtonClicked);
}

void AbstractStoreItemCell::SetEngageLabel(const std::string& text) {
    if (EngageBtnLbl) EngageBtnLbl->setText(text);
}

void AbstractStoreItemCell::SetEngageInteractable(bool interactable) {
    if (EngageBtn) EngageBtn->setInteractable(interactable);
}

void AbstractStoreItemCell::DisposeSelf() {
    m_DataVO = nullptr;
    RemoveListeners();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
