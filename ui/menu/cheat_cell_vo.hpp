#pragma once
// One row of the cheat panel: a one-shot action or an on/off switch, with its name and tint.
#include <functional>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/math/color.hpp"

namespace kvo::zeph {

class CheatCellVO : public velmo::VAbstractDataVO {
public:
    CheatCellVO(bool isToggle, std::string name,
                platform::Color color = platform::Color(1.0f, 1.0f, 1.0f, 1.0f))
        : IsToggle(isToggle), CheatName(std::move(name)), Color(color) {}

    bool IsToggle = false;
    bool IsCurrentlyEnabled = false;
    std::string CheatName;
    platform::Color Color;
    std::function<void(bool)> CheatActionToggle;
    std::function<void()> CheatAction;

protected:
    void DisposeSelf() override {
        CheatActionToggle = nullptr;
        CheatAction = nullptr;
        velmo::VAbstractDataVO::DisposeSelf();
    }
};

}  // namespace kvo::zeph
