/*
 * Reads the authored positions and looks of a row of tabs before changing anything, then hides the
 * tabs marked absent and hands those looks out again by place in the shortened row. Build drives
 * the work: CaptureStyle copies mask and background values out of a tab, ApplyStyle writes them
 * into another, and both find backgrounds by name through FindDescendant. IsTabActive reads the
 * flags in m_Tabs, not the state of the scene, so it can be asked before Build as well as after.
 */
#include "ui/menu/tab_bar_layout.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_mask.hpp"
#include "platform/ui/rect_transform.hpp"

namespace kvo::zeph {

namespace {

platform::ui::RectTransform* BackgroundRect(platform::ui::RectTransform& tab, const std::string& name) {
    platform::Transform* found = TabBarLayout::FindDescendant(tab, name);
    return found ? dynamic_cast<platform::ui::RectTransform*>(found) : nullptr;
}

}  // namespace

// Entries whose tab no longer exists are dropped first. With none left the built flag stays false,
// so a later call can still lay the bar out.
void TabBarLayout::Build() {
    std::erase_if(m_Tabs, [](const TabEntry& entry) { return !entry.Tab; });
    if (m_IsBuilt || m_Tabs.empty()) return;
    m_IsBuilt = true;

    // Styles, spacing and end positions are all read before the loops below, which overwrite the
    // same tabs. With two tabs the middle style is that of the last; with one tab the three styles
    // are equal.
    const size_t count = m_Tabs.size();
    const TabStyle first = CaptureStyle(*m_Tabs.front().Tab);
    const TabStyle middle = CaptureStyle(*m_Tabs[std::min<size_t>(1, count - 1)].Tab);
    const TabStyle last = CaptureStyle(*m_Tabs.back().Tab);
    const float spacing =
        count >= 2 ? m_Tabs[1].Tab->anchoredPosition().x - m_Tabs[0].Tab->anchoredPosition().x : 0.0f;
    const float firstX = m_Tabs.front().Tab->anchoredPosition().x;
    const float lastX = m_Tabs.back().Tab->anchoredPosition().x;

    std::vector<platform::ui::RectTransform*> active;
    for (const TabEntry& entry : m_Tabs) {
        entry.Tab->object().setActive(entry.IsActive);
        if (entry.IsActive) active.push_back(entry.Tab.get());
    }
    const int n = int(active.size());
    for (int i = 0; i < n; ++i) {
        platform::ui::RectTransform& tab = *active[size_t(i)];
        ApplyStyle(tab, i == 0 ? first : i == n - 1 ? last : middle);
        // Tabs authored at -300, -100, 100 and 300 give spacing 200 and centre 0; with three of
        // them active, x becomes -200, 0 and 200. A single active tab lands on the centre with the
        // first style.
        const float x = (firstX + lastX) / 2.0f + spacing * (float(i) - float(n - 1) / 2.0f);
        tab.setAnchoredPosition(platform::Vec2(x, tab.anchoredPosition().y));
    }
}

bool TabBarLayout::IsTabActive(const platform::Transform* transform) const {
    if (!transform) return true;
    for (const TabEntry& entry : m_Tabs) {
        const platform::ui::RectTransform* tab = entry.Tab.get();
        if (tab && (transform == tab || transform->isChildOf(*tab))) return entry.IsActive;
    }
    return true;
}

TabBarLayout::TabStyle TabBarLayout::CaptureStyle(platform::ui::RectTransform& tab) const {
    TabStyle style;
    if (const auto* mask = tab.object().get<platform::ui::RectMask>()) {
        style.HasMask = true;
        style.MaskPadding = mask->padding();
        style.MaskSoftness = mask->softness();
    }
    for (const std::string& name : m_BackgroundNames) {
        platform::ui::RectTransform* background = BackgroundRect(tab, name);
        // A name missing from this tab gets no entry, so ApplyStyle leaves that background of the
        // target as it is.
        if (!background) continue;
        BackgroundStyle recorded;
        if (const auto* image = background->object().get<platform::ui::Image>())
            recorded.Sprite = image->sprite();
        recorded.OffsetMin = background->offsetMin();
        recorded.OffsetMax = background->offsetMax();
        recorded.LocalScale = background->localScale();
        style.Backgrounds[name] = recorded;
    }
    return style;
}

void TabBarLayout::ApplyStyle(platform::ui::RectTransform& tab, const TabStyle& style) const {
    if (auto* mask = tab.object().get<platform::ui::RectMask>(); mask && style.HasMask) {
        mask->setPadding(style.MaskPadding);
        mask->setSoftness(style.MaskSoftness);
    }
    for (const auto& [name, recorded] : style.Backgrounds) {
        platform::ui::RectTransform* background = BackgroundRect(tab, name);
        if (!background) continue;
        background->setOffsetMin(recorded.OffsetMin);
        background->setOffsetMax(recorded.OffsetMax);
        background->setLocalScale(recorded.LocalScale);
        // A recorded null sprite does not clear the target's own one.
        if (auto* image = background->object().get<platform::ui::Image>(); image && recorded.Sprite)
            image->setSprite(recorded.Sprite);
    }
}

platform::Transform* TabBarLayout::FindDescendant(platform::Transform& root, const std::string& name) {
    for (platform::Transform* child : root.children()) {
        if (child->object().name() == name) return child;
        if (platform::Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace kvo::zeph
