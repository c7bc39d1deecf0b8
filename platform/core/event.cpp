#include "platform/core/event.hpp"

#include <algorithm>

namespace platform::detail {

namespace {
// Whether no entry of the list holds a function, whose captures must not outlive the list they came in.
template <typename List>
bool methodsOnly(const List& list) {
    return std::all_of(list.begin(), list.end(), [](const auto& e) { return e.ops == nullptr; });
}
}  // namespace

bool MethodKey::operator==(const MethodKey& o) const {
    return object == o.object && type && o.type && *type == *o.type &&
           std::memcmp(bits, o.bits, sizeof(bits)) == 0;
}

EventList::ScopedToken::ScopedToken(EventList& e, Token t) : event_(&e), token_(t) {
    if (!e.alive_) e.alive_ = std::make_shared<int>(0);
    alive_ = e.alive_;
}

EventList::ScopedToken::ScopedToken(ScopedToken&& o) noexcept {
    *this = std::move(o);
}

EventList::ScopedToken& EventList::ScopedToken::operator=(ScopedToken&& o) noexcept {
    if (this != &o) {
        reset();
        event_ = o.event_;
        token_ = o.token_;
        alive_ = std::move(o.alive_);
        o.event_ = nullptr;
    }
    return *this;
}

EventList::ScopedToken::~ScopedToken() {
    reset();
}

void EventList::ScopedToken::reset() {
    if (event_ && !alive_.expired()) event_->remove(token_);
    event_ = nullptr;
}

EventList::Entry::Entry(const Entry& o)
    : method(o.method),
      filter(o.filter),
      guarded(o.guarded),
      guard(o.guard),
      key(o.key),
      id(o.id),
      ops(o.ops) {
    if (ops) ops->copy(fn, o.fn);
}

EventList::Entry::Entry(Entry&& o) noexcept
    : method(o.method),
      filter(o.filter),
      guarded(o.guarded),
      guard(std::move(o.guard)),
      key(o.key),
      id(o.id),
      ops(o.ops) {
    if (ops) ops->move(fn, o.fn);
}

EventList::Entry& EventList::Entry::operator=(const Entry& o) {
    if (this != &o) *this = Entry(o);
    return *this;
}

EventList::Entry& EventList::Entry::operator=(Entry&& o) noexcept {
    if (this == &o) return *this;
    if (ops) ops->destroy(fn);
    id = o.id;
    key = o.key;
    guard = std::move(o.guard);
    guarded = o.guarded;
    filter = o.filter;
    method = o.method;
    ops = o.ops;
    if (ops) ops->move(fn, o.fn);
    return *this;
}

EventList::Entry::~Entry() {
    if (ops) ops->destroy(fn);
}

EventList::EventList() = default;

EventList::~EventList() = default;

bool EventList::remove(Token t) {
    if (!t.id || !list_) return false;
    for (size_t i = list_->size(); i-- > 0;) {
        if ((*list_)[i].id == t.id) {
            eraseAt(i);
            return true;
        }
    }
    return false;
}

void EventList::clear() {
    // The storage stays for the next subscriptions when no raise holds the list and no function is
    // in it: a function's captures may reach this event from their destructors, so those go only
    // once the list is gone.
    if (list_ && list_.use_count() == 1 && methodsOnly(*list_))
        list_->clear();
    else
        list_.reset();
}

void EventList::addMethod(const MethodKey& key, std::weak_ptr<LifeToken> guard, Invoker method,
                          Filter filter) {
    Entry e;
    e.key = key;
    e.guard = std::move(guard);
    e.guarded = true;
    e.filter = filter;
    e.method = method;
    mutableList().push_back(std::move(e));
}

EventList::Token EventList::addFunction(const FnOps& ops, void* fn, const Trackable* guard) {
    Entry e;
    e.id = ++nextId_;
    e.guarded = guard != nullptr;
    if (guard) e.guard = guard->lifeToken();
    ops.move(e.fn, fn);
    e.ops = &ops;
    Token t{e.id};
    mutableList().push_back(std::move(e));
    return t;
}

bool EventList::removeKey(const MethodKey& key) {
    if (!list_) return false;
    for (size_t i = list_->size(); i-- > 0;) {
        if ((*list_)[i].id == 0 && (*list_)[i].key == key) {
            eraseAt(i);
            return true;
        }
    }
    return false;
}

std::vector<EventList::Entry>& EventList::mutableList() {
    if (!list_) {
        list_ = std::make_shared<std::vector<Entry>>();
    } else if (list_.use_count() > 1) {
        std::shared_ptr<std::vector<Entry>> copy;
        if (spare_ && spare_.use_count() == 1) {
            copy = std::move(spare_);
            *copy = *list_;
        } else {
            copy = std::make_shared<std::vector<Entry>>(*list_);
        }
        // Only a list of method entries is kept: a function's captures must go with its raise.
        spare_ = methodsOnly(*list_) ? std::move(list_) : nullptr;
        list_ = std::move(copy);
    }
    return *list_;
}

void EventList::eraseAt(size_t i) {
    std::vector<Entry>& list = mutableList();
    list.erase(list.begin() + std::ptrdiff_t(i));
}

}  // namespace platform::detail
