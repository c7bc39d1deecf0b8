/*
 * Writes a title and a value into two labels, skipping a label that is not set.
 */
#include "ui/widgets/stat_control.hpp"

namespace kvo::zeph {

void StatControl::Init(const std::string& statName, const std::string& statValue) {
    if (m_TitleText) m_TitleText->setText(statName);
    if (m_ValueText) m_ValueText->setText(statValue);
}

}  // namespace kvo::zeph
