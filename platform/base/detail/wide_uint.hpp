#pragma once
// A fixed 256-bit unsigned integer with just the operations decimal arithmetic needs.
#include <array>
#include <cstdint>

namespace platform::base::detail {

using u128 = unsigned __int128;

struct WideUInt {
    static constexpr int Words = 8;
    std::array<uint32_t, Words> w{};  // little-endian 32-bit words

    static WideUInt from(u128 v) {
        WideUInt r;
        for (int i = 0; i < 4; ++i) r.w[i] = uint32_t(v >> (32 * i));
        return r;
    }

    bool isZero() const {
        for (uint32_t x : w)
            if (x) return false;
        return true;
    }
    bool isOdd() const { return (w[0] & 1u) != 0; }

    // True when the value is below 2^96.
    bool fits96() const {
        for (int i = 3; i < Words; ++i)
            if (w[i]) return false;
        return true;
    }
    u128 low128() const {
        u128 r = 0;
        for (int i = 3; i >= 0; --i) r = (r << 32) | w[i];
        return r;
    }

    // Divides in place and returns the remainder.
    uint32_t divSmall(uint32_t d) {
        uint64_t rem = 0;
        for (int i = Words - 1; i >= 0; --i) {
            uint64_t cur = (rem << 32) | w[i];
            w[i] = uint32_t(cur / d);
            rem = cur % d;
        }
        return uint32_t(rem);
    }
    // Multiplies in place; returns false when the product no longer fits in 256 bits.
    bool mulSmall(uint32_t m) {
        uint64_t carry = 0;
        for (int i = 0; i < Words; ++i) {
            uint64_t cur = uint64_t(w[i]) * m + carry;
            w[i] = uint32_t(cur);
            carry = cur >> 32;
        }
        return carry == 0;
    }
    void addSmall(uint32_t a) {
        uint64_t carry = a;
        for (int i = 0; i < Words && carry; ++i) {
            uint64_t cur = uint64_t(w[i]) + carry;
            w[i] = uint32_t(cur);
            carry = cur >> 32;
        }
    }
    void add(const WideUInt& o) {
        uint64_t carry = 0;
        for (int i = 0; i < Words; ++i) {
            uint64_t cur = uint64_t(w[i]) + o.w[i] + carry;
            w[i] = uint32_t(cur);
            carry = cur >> 32;
        }
    }
    // Requires *this >= o.
    void sub(const WideUInt& o) {
        int64_t borrow = 0;
        for (int i = 0; i < Words; ++i) {
            int64_t cur = int64_t(w[i]) - int64_t(o.w[i]) - borrow;
            borrow = cur < 0 ? 1 : 0;
            w[i] = uint32_t(cur + (borrow << 32));
        }
    }
    int compare(const WideUInt& o) const {
        for (int i = Words - 1; i >= 0; --i) {
            if (w[i] != o.w[i]) return w[i] < o.w[i] ? -1 : 1;
        }
        return 0;
    }

    // Full product of two values below 2^128.
    static WideUInt mul(u128 a, u128 b) {
        WideUInt x = from(a), y = from(b), r;
        for (int i = 0; i < 4; ++i) {
            uint64_t carry = 0;
            for (int j = 0; j < 4; ++j) {
                uint64_t cur = uint64_t(x.w[i]) * y.w[j] + r.w[i + j] + carry;
                r.w[i + j] = uint32_t(cur);
                carry = cur >> 32;
            }
            r.w[i + 4] = uint32_t(carry);
        }
        return r;
    }
};

}  // namespace platform::base::detail
