#pragma once
// How a store timer's windows run: one window, or recurring windows.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class TimerType : int32_t { Timer1 = 1, Timer2 = 2 };

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::TimerType> {
    using E = kvo::zeph::TimerType;
    static constexpr EnumName<E> entries[] = {{E::Timer1, "Timer1"}, {E::Timer2, "Timer2"}};
};
