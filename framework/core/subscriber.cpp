#include "framework/core/subscriber.hpp"

#include "platform/core/reset.hpp"

namespace velmo {

namespace {
std::unique_ptr<Subscriber> sz_instance;
}

PLATFORM_RESET_HOOK(velmoSubscriber) { sz_instance.reset(); }

Subscriber& Subscriber::Instance() {
    if (!sz_instance) sz_instance = std::make_unique<Subscriber>();
    return *sz_instance;
}

SubscriberAction& Subscriber::Entry(const std::string& key) {
    auto it = m_Subscriptions.find(key);
    if (it == m_Subscriptions.end()) it = m_Subscriptions.emplace(key, std::make_shared<SubscriberAction>()).first;
    return *it->second;
}

void Subscriber::Issue(const std::string& key) {
    auto it = m_Subscriptions.find(key);
    if (it == m_Subscriptions.end()) return;
    // The entry stays alive through the raise even if a callback disposes it.
    std::shared_ptr<SubscriberAction> entry = it->second;
    if (entry->Action.empty()) return;
    entry->Action.raise();
}

}  // namespace velmo
