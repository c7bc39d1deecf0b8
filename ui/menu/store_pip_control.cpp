/*
 * Polls the claim state on a timer; Refresh restarts the interval on each call, so a direct call
 * also postpones the next poll.
 */
#include "ui/menu/store_pip_control.hpp"

#include "platform/core/object.hpp"
#include "platform/core/time.hpp"
#include "ui/store/store_claim_util.hpp"

namespace kvo::zeph {

void StorePipControl::onUpdate() {
    if (platform::Time::time() >= m_NextRefresh) Refresh();
}

void StorePipControl::Refresh() {
    m_NextRefresh = platform::Time::time() + REFRESH_INTERVAL;
    if (m_PipRoot) m_PipRoot->setActive(StoreClaimUtil::HasClaimableFreeReward());
}

}  // namespace kvo::zeph
