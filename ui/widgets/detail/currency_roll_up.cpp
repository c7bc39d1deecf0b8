/*
 * Animates a currency amount through the write callback and guarantees the exact figure at the
 * end. Change settles any earlier roll through Kill before starting its own, and a finished roll
 * calls Kill too. The tween's callbacks hold this object's address, so it must stay in place while
 * a roll runs.
 */
#include "ui/widgets/detail/currency_roll_up.hpp"

#include <cmath>
#include <limits>

#include "platform/tween/tween.hpp"

namespace kvo::zeph::detail {

int64_t CurrencyRollUp::ToAmount(float v) {
    if (std::isnan(v)) return 0;
    // 2^63 is the first float outside the range.
    constexpr float LIMIT = 9223372036854775808.0f;
    if (v >= LIMIT) return std::numeric_limits<int64_t>::max();
    if (v < -LIMIT) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

void CurrencyRollUp::Reset(int64_t amount) {
    m_Previous = amount;
    m_Target = amount;
    m_Write(amount);
}

void CurrencyRollUp::Change(int64_t amount) {
    // If 100 is rolling to 150 when 180 arrives, the label jumps to 150 and then rolls from there.
    Kill();
    m_Target = amount;
    // After a loss m_Previous keeps the old amount until the next Kill.
    if (amount < m_Previous) {
        m_Write(amount);
        return;
    }
    // Shared by both callbacks, so the value outlives this call.
    auto value = std::make_shared<float>(static_cast<float>(m_Previous));
    platform::tween::Tween roll = platform::tween::to([value] { return *value; },
                                                      [this, value](float v) {
                                                          *value = v;
                                                          m_Write(ToAmount(v));
                                                      },
                                                      static_cast<float>(m_Target), ROLL_UP_DURATION)
                                      .ease(platform::tween::Ease::OutCubic);
    m_Sequence = platform::tween::sequence();
    m_HasSequence = true;
    m_Sequence.append(roll).target(m_Owner).onComplete([this] { Kill(); });
}

void CurrencyRollUp::Kill() {
    if (m_HasSequence) {
        // Cleared first: completing the sequence calls back into Kill.
        platform::tween::Sequence sequence = m_Sequence;
        m_Sequence = {};
        m_HasSequence = false;
        sequence.kill(true);
        // The tween counts in floats, which cannot hold every large integer: 16777217 would end as
        // 16777216 without this write.
        m_Write(m_Target);
    }
    m_Previous = m_Target;
}

}  // namespace kvo::zeph::detail
