#pragma once
// One option of a dropdown list.
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class DropdownCellVO : public velmo::VAbstractDataVO {
public:
    DropdownCellVO(std::string label, bool isSelected) : Label(std::move(label)), IsSelected(isSelected) {}

    std::string Label;
    // Whether the option was the current one when the list was made; choosing does not change it.
    bool IsSelected = false;
};

}  // namespace kvo::zeph
