#pragma once
// The sections of the store modal, in their order on the page.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class StoreSection : int32_t { VUZEZ_EDIR = 0, INK = 1, BUNDLES = 2 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::StoreSection> {
    using E = kvo::zeph::StoreSection;
    static constexpr EnumName<E> entries[] = {
        {E::VUZEZ_EDIR, "VUZEZ_EDIR"}, {E::INK, "INK"}, {E::BUNDLES, "BUNDLES"}};
};
