/*
 * Writes a section title into its text, when one is set, and parents the row.
 */
#include "ui/menu/credits_header_cell.hpp"

#include "platform/core/transform.hpp"

namespace kvo::zeph {

void CreditsHeaderCell::InitValues(const std::string& header, platform::Transform* parent) {
    if (HeaderText) HeaderText->setText(header);
    transform().setParent(parent, false);
}

}  // namespace kvo::zeph
