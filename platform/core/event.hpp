#pragma once
// Ordered multicast events with snapshot raises and (object, method) identity.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/trackable.hpp"

namespace platform {

namespace detail {
// Identity of a member-function subscription: the object, the method's type and its bits.
struct MethodKey {
    // The object and the bits first: they are what a call reads.
    const void* object = nullptr;
    unsigned char bits[sizeof(void(Trackable::*)()) * 2] = {};
    const std::type_info* type = nullptr;

    template <typename M>
    static MethodKey make(const void* obj, M m) {
        static_assert(sizeof(M) <= sizeof(bits));
        MethodKey k;
        k.object = obj;
        k.type = &typeid(M);
        std::memcpy(k.bits, &m, sizeof(M));
        return k;
    }
    bool operator==(const MethodKey& o) const;
};

// The part of an event that does not depend on its signature: the copy-on-write list of
// entries, tokens and removal. Compiled once instead of once per signature.
class EventList {
public:
    // Bits an entry is raised for by a filtered raise; a plain raise calls every entry.
    using Filter = uint32_t;
    static constexpr Filter kAllBits = ~Filter(0);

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
        ScopedToken(EventList& e, Token t);
        ScopedToken(ScopedToken&& o) noexcept;
        ScopedToken& operator=(ScopedToken&& o) noexcept;
        ~ScopedToken();
        void reset();

    private:
        EventList* event_ = nullptr;
        Token token_;
        std::weak_ptr<int> alive_;
    };

    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;

    bool remove(Token t);
    void clear();
    size_t count() const { return list_ ? list_->size() : 0; }
    bool empty() const { return count() == 0; }

protected:
    // A signature's call, stored type-erased and cast back by Event.
    using Invoker = void (*)();
    // How a signature's std::function held in an entry is copied, moved and destroyed.
    struct FnOps {
        void (*copy)(void* to, const void* from);
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void* fn) noexcept;
    };
    // Every std::function has the same size, whatever its signature.
    using FnStorage = std::function<void()>;

    // What a raise reads of a method entry (the call, filter, guard, object and method bits) comes
    // first, in 56 bytes of the entry's 128.
    struct Entry {
        Invoker method = nullptr;  // null for a function subscription
        Filter filter = kAllBits;  // a filtered raise calls the entry only when its bits meet these
        bool guarded = false;
        std::weak_ptr<LifeToken> guard;
        MethodKey key;
        uint64_t id = 0;
        const FnOps* ops = nullptr;  // set for a function subscription, whose std::function is in fn
        alignas(FnStorage) unsigned char fn[sizeof(FnStorage)];

        Entry() = default;
        Entry(const Entry& o);
        Entry(Entry&& o) noexcept;
        Entry& operator=(const Entry& o);
        Entry& operator=(Entry&& o) noexcept;
        ~Entry();
    };

    EventList();
    ~EventList();

    void addMethod(const MethodKey& key, std::weak_ptr<LifeToken> guard, Invoker method,
                   Filter filter = kAllBits);
    // Moves the std::function at fn into a new entry.
    Token addFunction(const FnOps& ops, void* fn, const Trackable* guard);
    bool removeKey(const MethodKey& key);

    // Null or empty when nothing is subscribed. A raise keeps a copy as its snapshot.
    const std::shared_ptr<std::vector<Entry>>& entries() const { return list_; }

private:
    // Copy-on-write: a raise in progress keeps its snapshot.
    std::vector<Entry>& mutableList();
    void eraseAt(size_t i);

    std::shared_ptr<std::vector<Entry>> list_;
    // A list replaced while a raise held it, kept for the next copy once that raise is over.
    std::shared_ptr<std::vector<Entry>> spare_;
    uint64_t nextId_ = 0;
    std::shared_ptr<int> alive_;
};
}  // namespace detail

template <typename... A>
class Event : private detail::EventList {
public:
    using Fn = std::function<void(A...)>;
    using Token = detail::EventList::Token;
    using ScopedToken = detail::EventList::ScopedToken;
    using Filter = detail::EventList::Filter;
    using EventList::kAllBits;

    Event() = default;

    // A method subscription calls through its key, so that copying the list allocates nothing per entry.
    template <typename T>
    void add(T* obj, void (T::*m)(A...)) {
        static_assert(std::is_base_of_v<Trackable, T>, "event targets derive from platform::Trackable");
        addMethod(detail::MethodKey::make(obj, m), obj->lifeToken(),
                  reinterpret_cast<Invoker>(&callMethod<T, void (T::*)(A...)>));
    }
    template <typename T>
    void add(const T* obj, void (T::*m)(A...) const) {
        static_assert(std::is_base_of_v<Trackable, T>, "event targets derive from platform::Trackable");
        addMethod(detail::MethodKey::make(obj, m), obj->lifeToken(),
                  reinterpret_cast<Invoker>(&callMethod<const T, void (T::*)(A...) const>));
    }
    // The same subscription, called by raiseFiltered only for bits in filter (plain raises call it always).
    template <typename T>
    void add(T* obj, void (T::*m)(A...), Filter filter) {
        static_assert(std::is_base_of_v<Trackable, T>, "event targets derive from platform::Trackable");
        addMethod(detail::MethodKey::make(obj, m), obj->lifeToken(),
                  reinterpret_cast<Invoker>(&callMethod<T, void (T::*)(A...)>), filter);
    }
    // Removes the most recently added matching entry, whatever its filter.
    template <typename T>
    bool remove(T* obj, void (T::*m)(A...)) {
        return removeKey(detail::MethodKey::make(obj, m));
    }
    template <typename T>
    bool remove(const T* obj, void (T::*m)(A...) const) {
        return removeKey(detail::MethodKey::make(obj, m));
    }
    using EventList::remove;

    Token add(Fn fn, const Trackable* guard = nullptr) { return addFunction(kFnOps, &fn, guard); }
    ScopedToken addScoped(Fn fn, const Trackable* guard = nullptr) {
        return ScopedToken(*this, add(std::move(fn), guard));
    }

    using EventList::clear;
    using EventList::count;
    using EventList::empty;

    // Calls the entries present when the raise began, in subscription order. Exceptions propagate.
    void raise(A... args) const { raiseFiltered(kAllBits, args...); }
    // As raise, skipping the entries whose filter has none of bits.
    void raiseFiltered(Filter bits, A... args) const {
        const std::vector<Entry>* list = entries().get();
        if (!list || list->empty()) return;
        if (list->size() == 1 && (*list)[0].method) {
            // A lone method entry needs no snapshot, as nothing is called after it: the raise then
            // leaves nothing to clean up if the call throws. callMethod reads the key before it
            // calls, so the list may change under the call.
            const Entry& e = (*list)[0];
            if ((e.filter & bits) == 0 || (e.guarded && e.guard.expired())) return;
            reinterpret_cast<Call>(e.method)(e.key, args...);
            return;
        }
        std::shared_ptr<const std::vector<Entry>> snapshot = entries();
        for (const Entry& e : *snapshot) {
            if ((e.filter & bits) == 0 || (e.guarded && e.guard.expired())) continue;
            if (e.method)
                reinterpret_cast<Call>(e.method)(e.key, args...);
            else
                (*std::launder(reinterpret_cast<const Fn*>(e.fn)))(args...);
        }
    }
    // Raises only when there are subscribers; says whether it raised.
    bool raiseIfAny(A... args) const {
        if (empty()) return false;
        raise(args...);
        return true;
    }

private:
    using Call = void (*)(const detail::MethodKey&, A...);

    static_assert(sizeof(Fn) == sizeof(FnStorage) && alignof(Fn) == alignof(FnStorage));
    static void copyFn(void* to, const void* from) { new (to) Fn(*static_cast<const Fn*>(from)); }
    static void moveFn(void* to, void* from) noexcept { new (to) Fn(std::move(*static_cast<Fn*>(from))); }
    static void destroyFn(void* fn) noexcept { static_cast<Fn*>(fn)->~Fn(); }
    static constexpr FnOps kFnOps{&copyFn, &moveFn, &destroyFn};

    template <typename T, typename M>
    static void callMethod(const detail::MethodKey& key, A... a) {
        M m;
        std::memcpy(&m, key.bits, sizeof(M));
        T* obj = static_cast<T*>(const_cast<void*>(key.object));
        (obj->*m)(a...);
    }
};

}  // namespace platform
