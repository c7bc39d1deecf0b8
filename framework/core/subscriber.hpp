#pragma once
// The process-wide notification hub: callbacks without arguments under string keys.
#include <map>
#include <memory>
#include <string>

#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/event.hpp"

namespace velmo {

class SubscriberAction : public VAbstractDisposable {
public:
    platform::Event<> Action;

protected:
    void DisposeSelf() override { Action.clear(); }
};

class Subscriber {
public:
    using Token = platform::Event<>::Token;

    // Made on first use; lives for the whole process.
    static Subscriber& Instance();

    template <typename T>
    void Subscribe(const std::string& key, T* target, void (T::*callback)()) {
        Entry(key).Action.add(target, callback);
    }
    Token Subscribe(const std::string& key, std::function<void()> callback, const platform::Trackable* guard = nullptr) {
        return Entry(key).Action.add(std::move(callback), guard);
    }
    template <typename T>
    void Unsubscribe(const std::string& key, T* target, void (T::*callback)()) {
        auto it = m_Subscriptions.find(key);
        if (it != m_Subscriptions.end()) it->second->Action.remove(target, callback);
    }
    void Unsubscribe(const std::string& key, Token token) {
        auto it = m_Subscriptions.find(key);
        if (it != m_Subscriptions.end()) it->second->Action.remove(token);
    }
    // Calls the key's callbacks in subscription order; a key without callbacks is ignored.
    void Issue(const std::string& key);

private:
    SubscriberAction& Entry(const std::string& key);
    std::map<std::string, std::shared_ptr<SubscriberAction>> m_Subscriptions;
};

}  // namespace velmo
