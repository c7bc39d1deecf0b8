/*
 * Defines the three consent answers with fixed numbers and the table that gives the JSON codec
 * their names; both must list the same members.
 */
#pragma once
// The player's answer to a consent question.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class GDPRConsentState : int32_t { NOT_ANSWERED = 0, AGREED = 1, DENIED = 2 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::GDPRConsentState> {
    using E = kvo::zeph::GDPRConsentState;
    static constexpr EnumName<E> entries[] = {{E::NOT_ANSWERED, "NOT_ANSWERED"}, {E::AGREED, "AGREED"}, {E::DENIED, "DENIED"}};
};
