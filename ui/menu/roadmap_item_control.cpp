/*
 * Copies one roadmap entry into the row's widgets and then calls PrepareForPlayIn, so the content
 * is in place before the entrance is prepared.
 */
#include "ui/menu/roadmap_item_control.hpp"

#include "platform/core/object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

void RoadmapItemControl::Init(const RoadmapEntry& data) {
    if (m_TitleText) m_TitleText->setText(data.Title);
    if (m_SubtitleText) m_SubtitleText->setText(data.Subtitle);
    if (m_VerificationImage) {
        m_VerificationImage->setSprite(data.Status == RoadmapItemStatus::Completed ? m_SpriteCompleted
                                                                                   : m_SpriteUpcoming);
        m_VerificationImage->setPreserveAspect(true);
    }
    if (m_FeatureImage) {
        // Without a picture the whole image object is hidden, so a sprite set by an earlier Init
        // cannot stay visible.
        m_FeatureImage->object().setActive(data.Image != nullptr);
        if (data.Image) {
            m_FeatureImage->setSprite(data.Image);
            m_FeatureImage->setPreserveAspect(true);
        }
    }
    PrepareForPlayIn();
}

}  // namespace kvo::zeph
