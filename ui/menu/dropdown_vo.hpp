#pragma once
// The list one dropdown modal shows: its title, one entry per option and the entry chosen.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "ui/menu/dropdown_cell_vo.hpp"

namespace kvo::zeph {

class DropdownVO : public velmo::VAbstractDataVO {
public:
    // Entries in option order, selected where the text equals currentValue; SelectedCell is the
    // last such entry, null when none matches (or there is no current value).
    DropdownVO(std::string headerLbl, const std::vector<std::string>& optionValues,
               const std::optional<std::string>& currentValue);

    std::string HeaderLbl;
    std::vector<std::shared_ptr<DropdownCellVO>> Cells;
    std::shared_ptr<DropdownCellVO> SelectedCell;
};

}  // namespace kvo::zeph
