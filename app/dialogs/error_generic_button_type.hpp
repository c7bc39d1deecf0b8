/*
 * Gives the dialog's two button colours fixed integer values and a table of their names for the
 * JSON codec.
 */
#pragma once
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class ErrorGenericButtonType : int32_t { BLACK = 0, WHITE = 1 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::ErrorGenericButtonType> {
    // A new enumerator needs an entry here and a case in CreateDialogButtons, which throws for
    // types it doesn't map.
    static constexpr EnumName<kvo::zeph::ErrorGenericButtonType> entries[] = {
        {kvo::zeph::ErrorGenericButtonType::BLACK, "BLACK"},
        {kvo::zeph::ErrorGenericButtonType::WHITE, "WHITE"}};
};
