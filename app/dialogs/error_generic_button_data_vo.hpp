#pragma once
// One button of a generic dialog: its label, its callback (may be empty) and its colour.
#include <functional>
#include <string>
#include <utility>

#include "app/dialogs/error_generic_button_type.hpp"
#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class ErrorGenericButtonDataVO : public velmo::VAbstractDataVO {
public:
    ErrorGenericButtonDataVO(std::string text, std::function<void()> callback, ErrorGenericButtonType type)
        : Text(std::move(text)), Callback(std::move(callback)), Type(type) {}

    std::string Text;
    std::function<void()> Callback;
    ErrorGenericButtonType Type = ErrorGenericButtonType::BLACK;

protected:
    void DisposeSelf() override {
        Callback = nullptr;
        VAbstractDataVO::DisposeSelf();
    }
};

}  // namespace kvo::zeph
