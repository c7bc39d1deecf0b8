/*
 * Gives the purchase stages fixed integer values and pairs each with a text name for the JSON
 * codec.
 */
#pragma once
// The stages of one in-app purchase attempt.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

// The values are written out so that inserting or reordering a stage cannot silently renumber the
// others.
enum class UserIAPTransactionState : int32_t {
    STARTED = 0,
    FAIL_PURCHASE = 1,
    FAIL_VALIDATION = 2,
    CANCELLED = 3,
    PURCHASE_COMPLETED = 4,
    PURCHASE_VALIDATED = 5,
    PURCHASE_AWARDED = 6
};

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::UserIAPTransactionState> {
    using E = kvo::zeph::UserIAPTransactionState;
    // A new stage needs its own entry here, since nothing ties this table to the enum's list of
    // members.
    static constexpr EnumName<E> entries[] = {{E::STARTED, "STARTED"},
                                              {E::FAIL_PURCHASE, "FAIL_PURCHASE"},
                                              {E::FAIL_VALIDATION, "FAIL_VALIDATION"},
                                              {E::CANCELLED, "CANCELLED"},
                                              {E::PURCHASE_COMPLETED, "PURCHASE_COMPLETED"},
                                              {E::PURCHASE_VALIDATED, "PURCHASE_VALIDATED"},
                                              {E::PURCHASE_AWARDED, "PURCHASE_AWARDED"}};
};
