/*
 * Builds the section's rows once and then animates its height between closed and open. The
 * button's handler is what records the state: InitDropdown binds the open handler, a tap unbinds
 * it and starts the animation, and the end of the animation binds the opposite handler.
 */
#include "ui/menu/stats_dropdown.hpp"

#include "framework/assets/asset_manager.hpp"
#include "platform/core/transform.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/transform_tweens.hpp"
#include "platform/tween/tween.hpp"
#include "ui/menu/stats_cell.hpp"
#include "ui/menu/stats_cell_vo.hpp"

namespace kvo::zeph {

void StatsDropdown::InitDropdown(const std::string& headerText, platform::Transform* parent,
                                 const std::vector<std::shared_ptr<StatsCellVO>>& stats) {
    if (DropdownHeaderLbl) DropdownHeaderLbl->setText(headerText);
    transform().setParent(parent, false);
    for (const auto& vo : stats) {
        auto* cell =
            velmo::AssetManager::Instance()->CreateUnmanagedComponent<StatsCell>(StatsCell::TEMPLATE_ID);
        cell->InitValues(vo);
        cell->SetParent(DropdownContentRect ? static_cast<platform::Transform*>(DropdownContentRect.get())
                                            : nullptr);
        m_StatsCells.emplace_back(cell);
    }
    m_DropdownOpen = false;
    m_HeightExtension = 0.0f;
    // The height before any extension is taken as the collapsed height, so the template must
    // provide the header's size as preferred height.
    m_LayoutMinHeight = DropdownLayoutElement ? DropdownLayoutElement->preferredHeight() : 0.0f;
    const float rows = static_cast<float>(stats.size());
    m_ContentMaxHeight = rows * STAT_CELL_HEIGHT;
    if (DropdownContentLayoutGroup) {
        const platform::ui::Padding& padding = DropdownContentLayoutGroup->padding();
        // Spacing lies between rows, hence one less than their count. Three rows with padding 10
        // and 10 and spacing 5 give 180 + 20 + 10 = 210.
        m_ContentMaxHeight +=
            padding.top + padding.bottom + DropdownContentLayoutGroup->spacing() * (rows - 1.0f);
    }
    BindOpen();
}

void StatsDropdown::HandleOnDropdownOpen() {
    Unbind();
    Animate(m_ContentMaxHeight, DROPDOWN_ARROR_Z_ROT_TO, &StatsDropdown::BindClose);
}

void StatsDropdown::HandleOnDropdownClose() {
    Unbind();
    Animate(0.0f, 0.0f, &StatsDropdown::BindOpen);
}

void StatsDropdown::Animate(float heightExtension, float arrowZ, void (StatsDropdown::*onComplete)()) {
    namespace tween = platform::tween;
    // Two sequences must not drive the height at once, so a running one is stopped first.
    m_DropdownSequence.kill();
    m_DropdownSequence = tween::sequence().target(this);
    // The tween starts from the current extension, not from a fixed end. The arrow's turn is
    // joined so that both run together.
    m_DropdownSequence.append(tween::to([this] { return m_HeightExtension; },
                                        [this](float value) { SetHeightExtension(value); }, heightExtension,
                                        DROPDOWN_OPEN_DURATION)
                                  .ease(tween::Ease::InOutQuad));
    if (DropdownArrowImg)
        m_DropdownSequence.join(tween::localRotate(&DropdownArrowImg->transform(),
                                                   platform::Vec3(0.0f, 0.0f, arrowZ), DROPDOWN_OPEN_DURATION)
                                    .ease(tween::Ease::InOutQuad));
    m_DropdownSequence.onComplete([this, onComplete] {
        // The finished handle is dropped before the next handler is bound, so a following tap
        // starts clean.
        m_DropdownSequence = platform::tween::Sequence();
        (this->*onComplete)();
    });
}

void StatsDropdown::SetHeightExtension(float value) {
    m_HeightExtension = value;
    if (DropdownLayoutElement) {
        // Minimum and preferred height move together so the surrounding layout can neither squeeze
        // nor lag the section. A collapsed height of 80 and an extension of 210 make 290, while
        // the content rect gets only the 210.
        DropdownLayoutElement->setMinHeight(m_HeightExtension + m_LayoutMinHeight);
        DropdownLayoutElement->setPreferredHeight(m_HeightExtension + m_LayoutMinHeight);
    }
    if (DropdownContentRect)
        DropdownContentRect->setSizeKeepingAnchors(platform::ui::Axis::Vertical, m_HeightExtension);
}

void StatsDropdown::Unbind() {
    if (!DropdownButton) return;
    DropdownButton->onClick.remove(this, &StatsDropdown::HandleOnDropdownOpen);
    DropdownButton->onClick.remove(this, &StatsDropdown::HandleOnDropdownClose);
}

void StatsDropdown::BindOpen() {
    if (DropdownButton) DropdownButton->onClick.add(this, &StatsDropdown::HandleOnDropdownOpen);
}

void StatsDropdown::BindClose() {
    if (DropdownButton) DropdownButton->onClick.add(this, &StatsDropdown::HandleOnDropdownClose);
}

void StatsDropdown::DisposeSelf() {
    // The callbacks capture this, so the animation must stop before the cells and the section go
    // away.
    m_DropdownSequence.kill();
    m_DropdownSequence = platform::tween::Sequence();
    Unbind();
    for (auto& cell : m_StatsCells)
        if (cell) cell->Dispose();
    m_StatsCells.clear();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
