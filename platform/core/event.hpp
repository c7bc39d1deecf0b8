#pragma once
// Ordered multicast events with snapshot raises and (object, method) identity.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/trackable.hpp"

namespace platform {

namespace detail {
// Identity of a member-function subscription: the object, the method's type and its bits.
struct MethodKey {
    const void* object = nullptr;
    const std::type_info* type = nullptr;
    unsigned char bits[sizeof(void(Trackable::*)()) * 2] = {};

    template <typename M>
    static MethodKey make(const void* obj, M m) {
        static_assert(sizeof(M) <= sizeof(bits));
        MethodKey k;
        k.object = obj;
        k.type = &typeid(M);
        std::memcpy(k.bits, &m, sizeof(M));
        return k;
    }
    bool operator==(const MethodKey& o) const {
        return object == o.object && type && o.type && *type == *o.type &&
               std::memcmp(bits, o.bits, sizeof(bits)) == 0;
    }
};
}  // namespace detail

template <typename... A>
class Event {
public:
    using Fn = std::function<void(A...)>;

    // Names one function subscription for removal.
    struct Token {
        uint64_t id = 0;
        explicit operator bool() const { return id != 0; }
        bool operator==(const Token&) const = default;
    };

    // Removes its subscription when it goes out of scope.
    class ScopedToken {
    public:
        ScopedToken() = default;
        ScopedToken(Event& e, Token t) : event_(&e), token_(t), alive_(e.alive_) {}
        ScopedToken(ScopedToken&& o) noexcept { *this = std::move(o); }
        ScopedToken& operator=(ScopedToken&& o) noexcept {
            if (this != &o) {
                reset();
                event_ = o.event_;
                token_ = o.token_;
                alive_ = std::move(o.alive_);
                o.event_ = nullptr;
            }
            return *this;
        }
        ~ScopedToken() { reset(); }
        void reset() {
            if (event_ && !alive_.expired()) event_->remove(token_);
            event_ = nullptr;
        }

    private:
        Event* event_ = nullptr;
        Token token_;
        std::weak_ptr<int> alive_;
    };

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // A method subscription calls through its key, so that copying the list allocates nothing per entry.
    template <typename T>
    void add(T* obj, void (T::*m)(A...)) {
        static_assert(std::is_base_of_v<Trackable, T>, "event targets derive from platform::Trackable");
        push(Entry{0, detail::MethodKey::make(obj, m), Fn(), obj->lifeToken(), true,
                   &callMethod<T, void (T::*)(A...)>});
    }
    template <typename T>
    void add(const T* obj, void (T::*m)(A...) const) {
        static_assert(std::is_base_of_v<Trackable, T>, "event targets derive from platform::Trackable");
        push(Entry{0, detail::MethodKey::make(obj, m), Fn(), obj->lifeToken(), true,
                   &callMethod<const T, void (T::*)(A...) const>});
    }
    // Removes the most recently added matching entry.
    template <typename T>
    bool remove(T* obj, void (T::*m)(A...)) {
        return removeKey(detail::MethodKey::make(obj, m));
    }
    template <typename T>
    bool remove(const T* obj, void (T::*m)(A...) const) {
        return removeKey(detail::MethodKey::make(obj, m));
    }

    Token add(Fn fn, const Trackable* guard = nullptr) {
        Entry e{++nextId_, {}, std::move(fn), {}, guard != nullptr, nullptr};
        if (guard) e.guard = guard->lifeToken();
        Token t{e.id};
        push(std::move(e));
        return t;
    }
    ScopedToken addScoped(Fn fn, const Trackable* guard = nullptr) {
        return ScopedToken(*this, add(std::move(fn), guard));
    }

    bool remove(Token t) {
        if (!t.id || !list_) return false;
        for (size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i].id == t.id) {
                eraseAt(i);
                return true;
            }
        }
        return false;
    }

    void clear() { list_.reset(); }
    size_t count() const { return list_ ? list_->size() : 0; }
    bool empty() const { return count() == 0; }

    // Calls the entries present when the raise began, in subscription order. Exceptions propagate.
    void raise(A... args) const {
        if (!list_ || list_->empty()) return;
        std::shared_ptr<const std::vector<Entry>> snapshot = list_;
        for (const Entry& e : *snapshot) {
            if (e.guarded && e.guard.expired()) continue;
            if (e.method)
                e.method(e.key, args...);
            else
                e.fn(args...);
        }
    }
    // Raises only when there are subscribers; says whether it raised.
    bool raiseIfAny(A... args) const {
        if (empty()) return false;
        raise(args...);
        return true;
    }

private:
    struct Entry {
        uint64_t id;
        detail::MethodKey key;
        Fn fn;
        std::weak_ptr<LifeToken> guard;
        bool guarded;
        void (*method)(const detail::MethodKey&, A...);  // null for a function subscription
    };

    template <typename T, typename M>
    static void callMethod(const detail::MethodKey& key, A... a) {
        M m;
        std::memcpy(&m, key.bits, sizeof(M));
        T* obj = static_cast<T*>(const_cast<void*>(key.object));
        (obj->*m)(a...);
    }

    // Copy-on-write: a raise in progress keeps its snapshot.
    std::vector<Entry>& mutableList() {
        if (!list_) {
            list_ = std::make_shared<std::vector<Entry>>();
        } else if (list_.use_count() > 1) {
            list_ = std::make_shared<std::vector<Entry>>(*list_);
        }
        return *list_;
    }
    void push(Entry e) { mutableList().push_back(std::move(e)); }
    void eraseAt(size_t i) {
        std::vector<Entry>& list = mutableList();
        list.erase(list.begin() + std::ptrdiff_t(i));
    }
    bool removeKey(const detail::MethodKey& key) {
        if (!list_) return false;
        for (size_t i = list_->size(); i-- > 0;) {
            if ((*list_)[i].id == 0 && (*list_)[i].key == key) {
                eraseAt(i);
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<std::vector<Entry>> list_;
    uint64_t nextId_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace platform
