#pragma once
// One in-app purchase attempt. The start and end times are dates in memory and Unix seconds in
// JSON; an unset date is the earliest representable one. Strings not yet known are absent (null).
#include <cstdint>
#include <optional>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/date_time.hpp"
#include "player/data/user_iap_transaction_state.hpp"

namespace kvo::zeph {

class UserIAPTransactionVO : public velmo::VAbstractDataVO {
public:
    std::optional<std::string> TransactionID;
    std::optional<std::string> DefinitionID;
    std::optional<std::string> LocalizedPriceString;
    std::optional<std::string> ISOCurrencyCode;
    bool WasVuzezEdirSale = false;
    bool WasPriceSale = false;
    bool WasSpecialOffer = false;
    int64_t VuzezEdirAwarded = 0;
    UserIAPTransactionState State = UserIAPTransactionState::STARTED;
    std::optional<std::string> FailureReason;
    std::optional<std::string> Receipt;

    // Never written under their own names (the seconds members carry them).
    platform::base::DateTime StartDateUTC;
    platform::base::DateTime EndDateUTC;

    // The seconds members from the dates (before writing); the dates from the seconds (after
    // reading, as UTC).
    void HandleBeforeJSONEncode();
    void HandleAfterJSONDecode();
    void beforeEncode() { HandleBeforeJSONEncode(); }
    void afterDecode() { HandleAfterJSONDecode(); }

    int64_t StartDateUnixSeconds() const { return m_StartDateUTC; }
    int64_t EndDateUnixSeconds() const { return m_EndDateUTC; }

    static void describe(platform::codec::json::Schema<UserIAPTransactionVO>& s);

private:
    // Unix seconds of the dates; the earliest date is -62135596800.
    int64_t m_StartDateUTC = -62135596800;
    int64_t m_EndDateUTC = -62135596800;
};

}  // namespace kvo::zeph
