/*
 * Keeps the two forms of a purchase's dates in step around JSON. Code works with the DateTime
 * members, the schema lists the seconds members, and the two hooks copy between them just before
 * encoding and just after decoding.
 */
#include "player/data/user_iap_transaction_vo.hpp"

#include "util/date_time_util.hpp"

namespace kvo::zeph {

// Until this runs, a changed StartDateUTC or EndDateUTC is not visible through the UnixSeconds
// getters.
void UserIAPTransactionVO::HandleBeforeJSONEncode() {
    m_StartDateUTC = DateTimeUtil::ToUnixTimestamp(StartDateUTC);
    m_EndDateUTC = DateTimeUtil::ToUnixTimestamp(EndDateUTC);
}

void UserIAPTransactionVO::HandleAfterJSONDecode() {
    StartDateUTC = DateTimeUtil::ToDateTime(m_StartDateUTC);
    EndDateUTC = DateTimeUtil::ToDateTime(m_EndDateUTC);
}

void UserIAPTransactionVO::describe(platform::codec::json::Schema<UserIAPTransactionVO>& s) {
    s.field("TransactionID", &UserIAPTransactionVO::TransactionID);
    s.field("DefinitionID", &UserIAPTransactionVO::DefinitionID);
    s.field("LocalizedPriceString", &UserIAPTransactionVO::LocalizedPriceString);
    s.field("ISOCurrencyCode", &UserIAPTransactionVO::ISOCurrencyCode);
    s.field("WasVuzezEdirSale", &UserIAPTransactionVO::WasVuzezEdirSale);
    s.field("WasPriceSale", &UserIAPTransactionVO::WasPriceSale);
    s.field("WasSpecialOffer", &UserIAPTransactionVO::WasSpecialOffer);
    s.field("VuzezEdirAwarded", &UserIAPTransactionVO::VuzezEdirAwarded);
    s.field("State", &UserIAPTransactionVO::State);
    s.field("FailureReason", &UserIAPTransactionVO::FailureReason);
    s.field("Receipt", &UserIAPTransactionVO::Receipt);
    // The seconds take the plain date names in JSON, so the DateTime members must stay out of this
    // schema.
    s.field("m_StartDateUTC", &UserIAPTransactionVO::m_StartDateUTC).key("StartDateUTC");
    s.field("m_EndDateUTC", &UserIAPTransactionVO::m_EndDateUTC).key("EndDateUTC");
}

}  // namespace kvo::zeph
