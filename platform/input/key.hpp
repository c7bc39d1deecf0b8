#pragma once
// Keys the game reads. Escape is the Android back key.
#include <optional>
#include <string_view>

namespace platform::input {

enum class Key {
    Escape, Tab, Return, KeypadEnter, LeftShift, Space, UpArrow, DownArrow, LeftArrow, RightArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Count
};

// "Escape", "A", "0", "UpArrow"... as written in input scripts.
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

}  // namespace platform::input
