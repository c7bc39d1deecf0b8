// Currencies, their conversion, energy tickets, drop cooldowns and rewarded-ad times.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/random.hpp"
#include "player/data/detail/user_data_services.hpp"
#include "player/data/user_data.hpp"

#include "player/data/detail/saturating_add.hpp"
#include "run/definitions/game_definition.hpp"

namespace kvo::zeph {

namespace {

using platform::base::DateTime;
using platform::base::DateTimeKind;
using platform::base::TimeSpan;
using platform::codec::json::enumName;

// Spending and giving share one sequence: reject a negative amount, report a non-zero one to
// economy tracking, change the balance, update Stats if present, raise the binding and queue a
// save. The two conversions are built from a spend followed by a give, so both sides pass through
// that sequence. Energy is not counted by a running timer: UpdateEnergyTick works out earned
// tickets from the stored charge start and the current time. The energy setters cooperate on that
// start, which only has meaning while the tickets are below the maximum.
constexpr int64_t ENERGY_CHARGE_TICKS = int64_t(UserData::ENERGY_CHARGE_MINUTES) * TimeSpan::TicksPerMinute;

// A negative amount is treated as a caller's error and thrown, while a lack of funds is an
// ordinary false result.
[[noreturn]] void ThrowNegative(const char* text, int64_t amount) {
    throw std::invalid_argument(std::string(text) + std::to_string(amount));
}

void TryUnlockDividends() {
    detail::UserDataTryUnlockIAPDividendsSpecialOffer();
}

}  // namespace

// False means the balance was too small and nothing was changed or saved. An amount equal to the
// balance is accepted and leaves 0.
bool UserData::SpendVuzezEdir(int64_t amount, VuzezEdirSpendType spendType, const std::string& itemBought,
                              bool showInsufficientFundsModal) {
    // This must precede the balance test. With a balance of 10, an amount of -5 would pass that
    // test and the subtraction would raise the balance to 15.
    if (amount < 0) ThrowNegative("Invalid vuzez edir amount; cannot spend a negative amount: ", amount);
    const int64_t balance = m_VuzezEdir;
    if (balance < amount) {
        if (showInsufficientFundsModal) detail::UserDataShowInsufficientFunds(false, amount);
        return false;
    }
    // A zero spend skips tracking but still succeeds, with its save and binding. An enum value
    // without a name is tracked under an empty one.
    if (amount != 0)
        detail::UserDataTrackEconomy(std::string(enumName(spendType).value_or("")), false, amount, true,
                                     itemBought);
    // The earlier comparison keeps this from going below zero. The binding is raised after the
    // change, so a listener that reads the balance finds the new value.
    m_VuzezEdir -= amount;
    if (Stats) Stats->AddVuzezEdirSpent(spendType, amount);
    TryUnlockDividends();
    Raise(BINDING_VUZEZ_EDIR);
    QueueForSave();
    return true;
}

// Same contract as SpendVuzezEdir. The true passed to the funds and tracking calls selects Ink,
// where the other method passes false.
bool UserData::SpendInk(int64_t amount, InkSpendType spendType, const std::string& itemBought,
                        bool showInsufficientFundsModal) {
    if (amount < 0) ThrowNegative("Invalid ink amount; cannot spend a negative amount: ", amount);
    const int64_t balance = m_Ink;
    if (balance < amount) {
        if (showInsufficientFundsModal) detail::UserDataShowInsufficientFunds(true, amount);
        return false;
    }
    if (amount != 0)
        detail::UserDataTrackEconomy(std::string(enumName(spendType).value_or("")), true, amount, true,
                                     itemBought);
    m_Ink -= amount;
    if (Stats) Stats->AddInkSpent(spendType, amount);
    TryUnlockDividends();
    Raise(BINDING_INK);
    QueueForSave();
    return true;
}

void UserData::GiveVuzezEdir(int64_t amount, VuzezEdirEarnType earnType) {
    if (amount < 0) ThrowNegative("Invalid vuzez edir amount; cannot earn a negative amount: ", amount);
    if (amount != 0)
        detail::UserDataTrackEconomy(std::string(enumName(earnType).value_or("")), false, amount, false, "");
    // The balance goes through SaturatingAdd, while Stats is given the full requested amount.
    m_VuzezEdir = detail::SaturatingAdd(m_VuzezEdir, amount, "GiveVuzezEdir");
    if (Stats) Stats->AddVuzezEdirEarned(earnType, amount);
    Raise(BINDING_VUZEZ_EDIR);
    QueueForSave();
}

void UserData::GiveInk(int64_t amount, InkEarnType earnType) {
    if (amount < 0) ThrowNegative("Invalid ink amount; cannot earn a negative amount: ", amount);
    if (amount != 0)
        detail::UserDataTrackEconomy(std::string(enumName(earnType).value_or("")), true, amount, false, "");
    m_Ink = detail::SaturatingAdd(m_Ink, amount, "GiveInk");
    if (Stats) Stats->AddInkEarned(earnType, amount);
    Raise(BINDING_INK);
    QueueForSave();
}

// Returns how many Vuzez Edir one Ink is worth, the inverse of the configured rate: 0.25 gives 4,
// and 0.4 gives 2.5, which rounds to 2.
int64_t UserData::VuzezEdirConversion() {
    const GameDefinition& content = detail::RequireUserDataContent("VuzezEdirConversion");
    if (!content.InitialSetup)
        throw std::logic_error("[UserData] - VuzezEdirConversion: no InitialSetupDefinition loaded");
    const float rate = content.InitialSetup->VuzezEdirToInkConversionRate;
    // Written as a negated comparison so that NaN, which fails every ordering test, is rejected
    // along with zero and negative rates.
    if (!(rate > 0.0f) || !std::isfinite(rate))
        throw std::logic_error(
            "[UserData] - VuzezEdirConversion: VuzezEdirToInkConversionRate must be above 0, is " +
            std::to_string(rate));
    // A float quotient, then to the nearest integer with halves to even.
    const float perInk = 1.0f / rate;
    return int64_t(std::nearbyint(double(perInk)));
}

// The argument is the Ink to receive, not the price: at 10 Vuzez Edir per Ink, asking for 5 costs
// 50. Insufficient funds return false without a modal.
bool UserData::ConvertVuzezEdirToInk(int64_t inkAmountWanted) {
    if (inkAmountWanted < 0)
        ThrowNegative("Invalid ink amount; cannot earn a negative amount: ", inkAmountWanted);
    int64_t cost = 0;
    // A wrapped product could look like a small or negative cost, so overflow is refused before
    // any balance is touched.
    if (__builtin_mul_overflow(inkAmountWanted, VuzezEdirConversion(), &cost)) {
        platform::log::warning("[UserData] - ConvertVuzezEdirToInk: " + std::to_string(inkAmountWanted) +
                               " Ink costs more Vuzez Edir than a balance can hold");
        return false;
    }
    // The spend decides whether the give happens, so no Ink is created unless its cost was taken.
    const bool spent = SpendVuzezEdir(cost, VuzezEdirSpendType::CONVERTED_TO_INK, "CONVERTED_TO_INK", false);
    if (spent) GiveInk(inkAmountWanted, InkEarnType::CONVERTED_FROM_VUZEZ_EDIR);
    return spent;
}

// Uses the same whole-number rate as the other direction, so 50 Vuzez Edir turned into 5 Ink turn
// back into 50. The amount is again counted in Ink.
bool UserData::ConverInkToVuzezEdir(int64_t inkAmountToConvert) {
    if (inkAmountToConvert < 0)
        ThrowNegative("Invalid ink amount; cannot spend a negative amount: ", inkAmountToConvert);
    const int64_t perInk = VuzezEdirConversion();
    int64_t vuzezEdir = 0;
    // Worked out before spending, so a result that does not fit leaves the Ink in place.
    if (__builtin_mul_overflow(inkAmountToConvert, perInk, &vuzezEdir)) {
        platform::log::warning("[UserData] - ConverInkToVuzezEdir: " + std::to_string(inkAmountToConvert) +
                               " Ink give more Vuzez Edir than a balance can hold");
        return false;
    }
    const bool spent =
        SpendInk(inkAmountToConvert, InkSpendType::CONVERTED_TO_VUZEZ_EDIR, "VuzezEdirConversion", false);
    if (spent) GiveVuzezEdir(vuzezEdir, VuzezEdirEarnType::CONVERTED_FROM_INK);
    return spent;
}

// Unlike the other currencies, zero and negative amounts are ignored silently.
void UserData::GiveAccessoryTokens(int64_t amount) {
    if (amount <= 0) return;
    m_AccessoryTokens += amount;
    QueueForSave();
}

void UserData::ResetAccessoryTokens() {
    m_AccessoryTokens = 0;
    QueueForSave();
}

// Not const, because a forced energy value is given its chance to apply before the field is read.
int32_t UserData::EnergyAmount() {
    PerformForcedUnlock(ForcedValue::ENERGY);
    return m_EnergyAmount;
}

void UserData::SetEnergyAmount(int32_t value) {
    const int32_t clamped = std::clamp(value, 0, MAX_ENERGY);
    if (clamped == m_EnergyAmount) return;
    // The charge start goes stale while the tickets are full. Restarting it on leaving the maximum
    // stops that idle time counting as charge, and it must happen before the old amount is
    // overwritten.
    if (m_EnergyAmount == MAX_ENERGY) SetEnergyChargeStart(detail::UserDataNow());
    m_EnergyAmount = clamped;
    QueueForSave();
    Raise(BINDING_ENERGY);
}

platform::base::DateTime UserData::EnergyChargeStart() {
    PerformForcedUnlock(ForcedValue::CHARGE_START);
    return DateTime(m_EnergyChargeStart, DateTimeKind::Utc);
}

// Moves the start forward only; an equal or earlier time is ignored. Code that has to move it back
// writes the field directly.
void UserData::SetEnergyChargeStart(platform::base::DateTime value) {
    if (value.ticks() <= m_EnergyChargeStart) return;
    m_EnergyChargeStart = value.ticks();
    QueueForSave();
    Raise(BINDING_ENERGY_CHARGESTART);
}

// Bypasses the setter, which would refuse 0 as an earlier time. The next UpdateEnergyTick then
// measures its charge from far in the past.
void UserData::ResetEnergyCooldown() {
    m_EnergyChargeStart = 0;
    QueueForSave();
    Raise(BINDING_ENERGY_CHARGESTART);
}

// Credits all whole charge periods since the start at once, so it may be called at irregular
// intervals.
void UserData::UpdateEnergyTick() {
    if (PerformForcedUnlock(ForcedValue::ENERGY)) return;
    if (m_EnergyAmount >= MAX_ENERGY) return;
    const DateTime now = detail::UserDataNow();
    // A stored start outside the calendar (a damaged file) counts from the calendar's edge.
    const int64_t start = std::clamp(m_EnergyChargeStart, DateTime::MinTicks, DateTime::MaxTicks);
    // The clamped start also keeps this subtraction from overflowing.
    const int64_t elapsed = now.ticks() - start;
    if (elapsed < 0) {
        // The clock was moved back past the charge start: the ticket starts charging again now
        // instead of waiting for the clock to catch up.
        m_EnergyChargeStart = now.ticks();
        QueueForSave();
        Raise(BINDING_ENERGY_CHARGESTART);
        return;
    }
    const int64_t charged = elapsed / ENERGY_CHARGE_TICKS;
    if (charged < 1) return;
    // A negative stored amount counts as 0, and the 64-bit sum cannot overflow before it is
    // capped.
    const int64_t reached = int64_t(std::max(m_EnergyAmount, 0)) + charged;
    const int32_t target = int32_t(std::min<int64_t>(reached, MAX_ENERGY));
    if (target == m_EnergyAmount) return;
    // The ticket now charging keeps its progress.
    if (reached < MAX_ENERGY)
        SetEnergyChargeStart(DateTime(now.ticks() - elapsed % ENERGY_CHARGE_TICKS, DateTimeKind::Utc));
    SetEnergyAmount(target);
}

void UserData::OnEnergyPickup() {
    SetEnergyAmount(EnergyAmount() + 1);
    SetEnergyDropMatchCooldown(4);
}

// Adds two tickets, though the clamp lets only one count when one is missing, and ends the drop
// cooldown.
void UserData::OnWatchedEnergyAd() {
    SetEnergyAmount(EnergyAmount() + 2);
    if (m_EnergyDropMatchCooldown != 0) {
        m_EnergyDropMatchCooldown = 0;
        QueueForSave();
    }
}

void UserData::SetEnergyDropMatchCooldown(int32_t value) {
    SetAndSave(m_EnergyDropMatchCooldown, std::clamp(value, 0, MAX_ENERGY_DROP_MATCH_COOLDOWN));
}

void UserData::SetCollectableDropMatchCooldown(int32_t value) {
    SetAndSave(m_CollectableDropMatchCooldown, std::clamp(value, 0, MAX_COLLECTABLE_DROP_MATCH_COOLDOWN));
}

void UserData::OnCollectablePickup() {
    // The setter still clamps the drawn value to its own maximum.
    SetCollectableDropMatchCooldown(platform::random().range(4, 7));
    SetPendingCollectableDrop("");
}

void UserData::SetPendingCollectableDrop(const std::string& value) {
    SetAndSave(m_PendingCollectableDrop, value);
}

// An ad with no entry yields the Unix epoch, so it reads as watched long ago.
platform::base::DateTime UserData::GetLastWatchedAdTime(const std::string& adID) const {
    const int64_t* seconds = m_LastWatchedAdTimestamps.find(adID);
    return DateTime::fromUnixSeconds(seconds ? *seconds : 0, DateTimeKind::Utc);
}

// Stored in whole seconds, so a time read back can lack its fraction of a second.
void UserData::SetLastWatchedAdTime(const std::string& adID, platform::base::DateTime timeStamp) {
    m_LastWatchedAdTimestamps.set(adID, timeStamp.toUnixSeconds());
    QueueForSave();
}

}  // namespace kvo::zeph
