/*
 * Gives the banner actions fixed numbers and JSON names; numbering starts at 1, so a zeroed value
 * matches no enumerator and has no name.
 */
#pragma once
// What tapping a store banner does.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class BannerActionType : int32_t { Action1 = 1, Action2 = 2, Action3 = 3 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::BannerActionType> {
    using E = kvo::zeph::BannerActionType;
    static constexpr EnumName<E> entries[] = {
        {E::Action1, "Action1"}, {E::Action2, "Action2"}, {E::Action3, "Action3"}};
};
