#pragma once
// The roll-up shared by the two currency counters: a gain rolls the label up over one second, a
// loss shows at once, and the stop routine always ends on the exact amount's text.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/tween/sequence.hpp"

namespace platform {
class Trackable;
}

namespace kvo::zeph::detail {

class CurrencyRollUp {
public:
    static constexpr float ROLL_UP_DURATION = 1.0f;

    // write shows one amount; owner is the tweens' target.
    CurrencyRollUp(std::function<void(int64_t)> write, const platform::Trackable* owner)
        : m_Write(std::move(write)), m_Owner(owner) {}

    // Settles on the amount without a roll-up.
    void Reset(int64_t amount);
    // A change to the amount: settles a running roll-up, then rolls up or drops at once.
    void Change(int64_t amount);
    // Kills a running roll-up at its end, writes the exact target and makes it the previous amount.
    void Kill();

    int64_t Previous() const { return m_Previous; }
    int64_t Target() const { return m_Target; }
    bool IsRolling() const { return m_Sequence.isActive(); }

    // v truncated toward zero, held inside the 64-bit range (NaN gives 0).
    static int64_t ToAmount(float v);

private:
    std::function<void(int64_t)> m_Write;
    const platform::Trackable* m_Owner;
    platform::tween::Sequence m_Sequence;
    bool m_HasSequence = false;
    int64_t m_Previous = 0;
    int64_t m_Target = 0;
};

}  // namespace kvo::zeph::detail
