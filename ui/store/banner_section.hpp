#pragma once
// The store section a banner belongs to.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class BannerSection : int32_t { VuzezEdir = 0, Chests = 1, Ink = 2 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::BannerSection> {
    using E = kvo::zeph::BannerSection;
    static constexpr EnumName<E> entries[] = {
        {E::VuzezEdir, "VuzezEdir"}, {E::Chests, "Chests"}, {E::Ink, "Ink"}};
};
