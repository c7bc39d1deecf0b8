#include "player/data/user_iap_transaction_vo.hpp"

#include "util/date_time_util.hpp"

namespace kvo::zeph {

void UserIAPTransactionVO::HandleBeforeJSONEncode() {
    m_StartDateUTC = DateTimeUtil::ToUnixTimestamp(StartDateUTC);
    m_EndDateUTC = DateTimeUtil::ToUnixTimestamp(EndDateUTC);
}

void UserIAPTransactionVO::HandleAfterJSONDecode() {
    StartDateUTC = DateTimeUtil::ToDateTime(m_StartDateUTC);
    EndDateUTC = DateTimeUtil::ToDateTime(m_EndDateUTC);
}

}  // namespace kvo::zeph
