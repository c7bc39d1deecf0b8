/*
 * Fills a divider and keeps its illustration attached to it from outside the list. Init picks the
 * side, loads the sprite, remembers the art's place within the divider and moves it under the art
 * root. From then on the art no longer inherits position or alpha, so onLateUpdate copies both
 * each frame, and DisposeSelf has to destroy the art itself.
 */
#include "ui/menu/roadmap_divider_control.hpp"

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/sprite_atlas_lookup.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/layout_element.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

// None, like a value outside the enum, gives no name, and Init then hides both sides.
std::optional<std::string> RoadmapDividerControl::GetArtLookupName(RoadmapHeaderArt art) {
    switch (art) {
        case RoadmapHeaderArt::Nubbo:
            return "LibraryGPEpisodeCityGameOverWinNubboUIAssets_VUSpriteLookup.template";
        case RoadmapHeaderArt::Veska:
            return "LibraryGPEpisodeCityGameOverWinVeskaUIAssets_VUSpriteLookup.template";
        case RoadmapHeaderArt::Grumo:
            return "LibraryGPEpisodeCityGameOverWinGrumoUIAssets_VUSpriteLookup.template";
        case RoadmapHeaderArt::None:
            break;
    }
    return std::nullopt;
}

void RoadmapDividerControl::Init(const RoadmapEntry& data, bool showRight, const RoadmapDataAsset*,
                                 platform::ui::RectTransform* headerArtRoot) {
    // Kept as a copy because the art offset and scale are read again every frame.
    m_Data = data;
    m_RootTransform = platform::ui::rectOf(sceneObject());
    if (m_DateText) m_DateText->setText(data.DateLabel);
    const std::optional<std::string> key = GetArtLookupName(data.HeaderArt);
    // Only the chosen side is shown, and only if there is art: Veska with showRight true turns the
    // right image on and the left one off.
    if (m_LeftImage) m_LeftImage->setActive(key && !showRight);
    if (m_RightImage) m_RightImage->setActive(key && showRight);
    platform::Object* side = showRight ? m_RightImage.get() : m_LeftImage.get();
    if (key && side) {
        auto* lookup = velmo::AssetManager::Instance()->GetManagedComponent<velmo::SpriteAtlasLookup>(*key);
        platform::ui::Image* image = side->get<platform::ui::Image>();
        if (image) {
            if (lookup) image->setSprite(lookup->GetSpriteByName(ART_SPRITE_NAME));
            image->setPreserveAspect(true);
            m_ArtImage = image;
            // Read before the move to the art root, since the anchored position is relative to the
            // parent.
            if (auto* rect = platform::ui::rectOf(*side)) m_ArtHomePosition = rect->anchoredPosition();
            if (headerArtRoot) side->transform().setParent(&headerArtRoot->transform(), false);
            platform::ui::CanvasGroup* group = side->get<platform::ui::CanvasGroup>();
            m_ArtGroup = group ? group : side->add<platform::ui::CanvasGroup>();
            platform::ui::LayoutElement* element = side->get<platform::ui::LayoutElement>();
            if (!element) element = side->add<platform::ui::LayoutElement>();
            // Keeps layout groups from placing the art, whose position is set by hand.
            element->setIgnoreLayout(true);
            ApplyHeaderArtTransform();
        }
    }
    PrepareForPlayIn();
}

// Adds the offset to the home position and converts the sum from the divider's space to world
// space. A home of (10, 20) with an offset of (5, -4) gives the local point (15, 16).
void RoadmapDividerControl::ApplyHeaderArtTransform() {
    platform::ui::Image* image = m_ArtImage.get();
    if (!image || !m_RootTransform) return;
    platform::Transform& art = image->object().transform();
    const platform::Vec2 local = m_ArtHomePosition + m_Data.HeaderArtOffset;
    art.setPosition(m_RootTransform->transformPoint(platform::Vec3(local.x, local.y, 0.0f)));
    art.setLocalScale(platform::Vec3(m_Data.HeaderArtScale));
}

// Runs in the late update, so the art follows the position the divider was given earlier in the
// frame.
void RoadmapDividerControl::onLateUpdate() {
    if (!m_ArtImage) return;
    ApplyHeaderArtTransform();
    if (m_ArtGroup && m_RootGroup) m_ArtGroup->setAlpha(m_RootGroup->alpha());
}

void RoadmapDividerControl::DisposeSelf() {
    // The art may sit under the modal's art root, where destroying the divider would not remove
    // it.
    if (platform::ui::Image* image = m_ArtImage.get()) platform::destroy(&image->object());
    m_ArtImage = nullptr;
    AbstractRoadmapEntryControl::DisposeSelf();
}

}  // namespace kvo::zeph
