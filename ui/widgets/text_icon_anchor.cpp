/*
 * Recomputes the icon's x from the parent label's rendered width at every update, and switches
 * itself off when the parent has no text.
 */
#include "ui/widgets/text_icon_anchor.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"

namespace kvo::zeph {

void TextIconAnchor::onEnable() {
    m_RectTransform = platform::ui::rectOf(object());
    platform::Transform* parent = m_RectTransform ? m_RectTransform->parent() : nullptr;
    m_ParentText = parent ? parent->object().get<platform::ui::Text>() : nullptr;
    if (!m_ParentText) {
        setEnabled(false);
        return;
    }
    platform::ui::RectTransform& rect = *m_RectTransform;
    // With pivot and anchors at x = 1, a negative x in onUpdate measures leftwards from the
    // label's right edge.
    rect.setPivot(platform::Vec2(1.0f, rect.pivot().y));
    rect.setAnchorMin(platform::Vec2(1.0f, rect.anchorMin().y));
    rect.setAnchorMax(platform::Vec2(1.0f, rect.anchorMax().y));
    onUpdate();
}

void TextIconAnchor::onUpdate() {
    if (!m_RectTransform || !m_ParentText) return;
    // With offset 4 and minimum 30, a text 50 wide gives x = -54, while one 10 wide gives -30.
    const float x = -std::max(m_MinimumPosition, m_ParentText->renderedWidth() + m_Offset);
    m_RectTransform->setAnchoredPosition(platform::Vec2(x, m_RectTransform->anchoredPosition().y));
}

}  // namespace kvo::zeph
