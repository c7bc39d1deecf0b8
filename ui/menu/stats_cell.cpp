/*
 * Shows one statistic in one of two layouts held by the same cell. InitValues stores the row data
 * and redraws at once; SetParent places the cell separately.
 */
#include "ui/menu/stats_cell.hpp"

#include "platform/core/transform.hpp"
#include "ui/menu/stats_cell_vo.hpp"

namespace kvo::zeph {

void StatsCell::InitValues(std::shared_ptr<StatsCellVO> vo) {
    m_VO = std::move(vo);
    UpdateCellInfo();
}

void StatsCell::SetParent(platform::Transform* parent) {
    transform().setParent(parent, false);
}

void StatsCell::UpdateCellInfo() {
    if (!m_VO) return;
    // HasParent picks exactly one container; both label pairs are filled regardless, so the
    // visible one is right in either case.
    if (UniqueContainer) UniqueContainer->setActive(!m_VO->HasParent);
    if (ParentContainer) ParentContainer->setActive(m_VO->HasParent);
    for (platform::ui::Text* name : {UniqueStatNameLbl.get(), ParentStatNameLbl.get()})
        if (name) name->setText(m_VO->StatisticName);
    for (platform::ui::Text* value : {UniqueStatValueLbl.get(), ParentStatValueLbl.get()})
        if (value) value->setText(m_VO->StatisticValue);
}

void StatsCell::DisposeSelf() {
    m_VO = nullptr;
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
