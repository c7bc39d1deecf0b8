/*
 * Turns option texts into cells and marks the current one by text, so with options A, B, B and
 * current value B both B cells are selected.
 */
#include "ui/menu/dropdown_vo.hpp"

namespace kvo::zeph {

DropdownVO::DropdownVO(std::string headerLbl, const std::vector<std::string>& optionValues,
                       const std::optional<std::string>& currentValue)
    : HeaderLbl(std::move(headerLbl)) {
    for (const std::string& option : optionValues) {
        const bool selected = currentValue && option == *currentValue;
        auto cell = std::make_shared<DropdownCellVO>(option, selected);
        // Shares the cell before the move below empties the pointer.
        if (selected) SelectedCell = cell;
        Cells.push_back(std::move(cell));
    }
}

}  // namespace kvo::zeph
