#pragma once
// Which per-frame hooks a component takes part in.
#include <cstdint>

namespace platform {

enum class Hooks : uint8_t { None = 0, Update = 1, Late = 2, Fixed = 4 };

constexpr Hooks operator|(Hooks a, Hooks b) { return Hooks(uint8_t(a) | uint8_t(b)); }
constexpr bool hasHook(Hooks set, Hooks h) { return (uint8_t(set) & uint8_t(h)) != 0; }

}  // namespace platform
