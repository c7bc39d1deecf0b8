/*
 * Shows a sub-header with its credits lines joined into a single text, and lets go of the shared
 * data on disposal.
 */
#include "ui/menu/credits_sub_header_cell.hpp"

#include <string>

#include "platform/core/transform.hpp"
#include "ui/menu/credits_sub_header_vo.hpp"

namespace kvo::zeph {

void CreditsSubHeaderCell::InitValues(std::shared_ptr<CreditsSubHeaderVO> vo, platform::Transform* parent) {
    m_VO = std::move(vo);
    UpdateCellInfo();
    transform().setParent(parent, false);
}

void CreditsSubHeaderCell::UpdateCellInfo() {
    if (!m_VO) return;
    if (SubheaderText) SubheaderText->setText(m_VO->SubHeader);
    std::string lines;
    for (const auto& entry : m_VO->CreditsEntries) {
        if (!entry) continue;
        // A break is added once the text has content, so A and B are joined by one break and none
        // trails.
        if (!lines.empty()) lines += '\n';
        lines += entry->Entry;
    }
    if (EntryText) EntryText->setText(lines);
}

void CreditsSubHeaderCell::DisposeSelf() {
    m_VO = nullptr;
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
