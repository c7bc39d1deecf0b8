#pragma once
// How a record declares its JSON members once, for both the writer and the reader.
//
//   struct Item {                                      // item.hpp
//       std::string id;
//       int64_t size = 0;
//       static void describe(json::Schema<Item>& s);
//   };
//
//   void Item::describe(json::Schema<Item>& s) {      // item.cpp
//       s.field("ID", &Item::id);
//       s.field("m_Size", &Item::size).key("BytesTotal").alias("Size");
//   }
//
// The member codecs are compiled where describe is defined: define it in the record's own .cpp,
// so that they are compiled once, and records holding this one only reach it through its schema.
//
// Optional hooks, found by their names: `void beforeEncode()`, `void afterDecode()`,
// `bool canEncode(std::string_view memberName)` and `bool canDecode(std::string_view memberName)`.
// The conditions receive the member's own name, not its JSON key.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/codec/detail/json_reader.hpp"
#include "platform/codec/detail/json_traits.hpp"
#include "platform/codec/json/writer.hpp"

namespace platform::codec::json {

template <typename T>
concept HasBeforeEncode = requires(T& t) {
    t.beforeEncode();
};
template <typename T>
concept HasAfterDecode = requires(T& t) {
    t.afterDecode();
};
template <typename T>
concept HasCanEncode = requires(T& t, std::string_view name) {
    { t.canEncode(name) } -> std::convertible_to<bool>;
};
template <typename T>
concept HasCanDecode = requires(T& t, std::string_view name) {
    { t.canDecode(name) } -> std::convertible_to<bool>;
};

namespace detail {
template <typename V>
void writeValue(Writer& w, V& value, const ValueOptions& options);
template <typename V>
void readValue(Reader& r, V& out, const ValueOptions& options);
}  // namespace detail

// The settings of one member, changed through the chain that `field` and `property` return.
class MemberSpec {
public:
    // The JSON key for writing and reading (default: the member name).
    MemberSpec& key(std::string_view jsonKey) {
        key_ = jsonKey;
        return *this;
    }
    // A further key accepted when reading.
    MemberSpec& alias(std::string_view jsonKey) {
        aliases_.emplace_back(jsonKey);
        return *this;
    }
    // Never written or read.
    MemberSpec& exclude() {
        excluded_ = true;
        return *this;
    }
    // Enums (also inside lists, maps and optionals) as member names; the default.
    MemberSpec& enumAsName() {
        requireEnum();
        options_.enumAsInt = false;
        return *this;
    }
    // Enums as their integer values.
    MemberSpec& enumAsInt() {
        requireEnum();
        options_.enumAsInt = true;
        return *this;
    }
    // The kind given to dates read back (they are written as bare tick counts).
    MemberSpec& dateKind(base::DateTimeKind kind) {
        if (!holdsDate_) throw std::logic_error("json: dateKind on member " + name_ + " that holds no date");
        options_.dateKind = kind;
        return *this;
    }

    const std::string& name() const { return name_; }
    const std::string& jsonKey() const { return key_; }
    const std::vector<std::string>& aliases() const { return aliases_; }
    bool excluded() const { return excluded_; }
    bool isProperty() const { return property_; }
    // `"key":` as written.
    const std::string& prefix() const { return prefix_; }

protected:
    MemberSpec(std::string_view name, bool property, bool holdsEnum, bool holdsDate)
        : name_(name), key_(name), property_(property), holdsEnum_(holdsEnum), holdsDate_(holdsDate) {}
    MemberSpec(const MemberSpec&) = default;

    void requireEnum() const {
        if (!holdsEnum_)
            throw std::logic_error("json: enum option on member " + name_ + " that holds no enum");
    }

    std::string name_;
    std::string key_;
    std::vector<std::string> aliases_;
    bool excluded_ = false;
    bool property_ = false;
    bool holdsEnum_ = false;
    bool holdsDate_ = false;
    detail::ValueOptions options_;
    std::string prefix_;

    template <typename T>
    friend class Schema;
};

// One member of a record of type T.
template <typename T>
class Member : public MemberSpec {
public:
    virtual ~Member() = default;
    virtual void write(Writer& w, T& record) const = 0;
    virtual void read(detail::Reader& r, T& record) const = 0;

protected:
    using MemberSpec::MemberSpec;
    explicit Member(const MemberSpec& spec) : MemberSpec(spec) {}
};

namespace detail {

template <typename T, typename C, typename M>
class FieldMember final : public Member<T> {
public:
    FieldMember(std::string_view name, M C::*member)
        : Member<T>(name, false, containsEnum<M>(), containsDate<M>()), member_(member) {}
    void write(Writer& w, T& record) const override {
        writeValue(w, static_cast<C&>(record).*member_, this->options_);
    }
    void read(Reader& r, T& record) const override {
        readValue(r, static_cast<C&>(record).*member_, this->options_);
    }

private:
    M C::*member_;
};

template <typename T, typename V, typename G, typename S>
class PropertyMember final : public Member<T> {
public:
    PropertyMember(std::string_view name, G getter, S setter)
        : Member<T>(name, true, containsEnum<V>(), containsDate<V>()),
          getter_(std::move(getter)),
          setter_(std::move(setter)) {}
    void write(Writer& w, T& record) const override {
        V value = std::invoke(getter_, std::as_const(record));
        writeValue(w, value, this->options_);
    }
    void read(Reader& r, T& record) const override {
        V value{};
        readValue(r, value, this->options_);
        std::invoke(setter_, record, std::move(value));
    }

private:
    G getter_;
    S setter_;
};

// A member declared by a base record, reached through the derived record.
template <typename T, typename B>
class InheritedMember final : public Member<T> {
public:
    explicit InheritedMember(std::shared_ptr<const Member<B>> inner)
        : Member<T>(*inner), inner_(std::move(inner)) {}
    void write(Writer& w, T& record) const override { inner_->write(w, static_cast<B&>(record)); }
    void read(Reader& r, T& record) const override { inner_->read(r, static_cast<B&>(record)); }

private:
    std::shared_ptr<const Member<B>> inner_;
};

}  // namespace detail

template <typename T>
class Schema {
public:
    // A data member, of T or of a base of T.
    template <typename C, typename M>
    MemberSpec& field(std::string_view name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "json: the member belongs to another type");
        static_assert(!std::is_function_v<M>,
                      "json: field() takes a data member; use property() for accessors");
        static_assert(
            detail::isSupported<M>(),
            "json: unsupported member type (enums need a json::EnumNames table; maps need string keys)");
        return add(std::make_shared<detail::FieldMember<T, C, M>>(name, member));
    }

    // An included property: the getter takes `const T&` (or is a const member function), the
    // setter takes `T&` and the value (or is a member function taking the value).
    template <typename G, typename S>
    MemberSpec& property(std::string_view name, G getter, S setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<const G&, const T&>>;
        static_assert(detail::isSupported<V>(), "json: unsupported property type");
        static_assert(std::is_invocable_v<const S&, T&, V&&>,
                      "json: the setter does not take the getter's type");
        return add(
            std::make_shared<detail::PropertyMember<T, V, G, S>>(name, std::move(getter), std::move(setter)));
    }

    // The members of a base record, in its order, before the ones declared next.
    template <typename B>
    void inherit() {
        static_assert(std::is_base_of_v<B, T> && Record<B>, "json: inherit() takes a described base record");
        for (const auto& m : Schema<B>::get().members_) {
            members_.push_back(std::make_shared<detail::InheritedMember<T, B>>(m));
        }
    }

    // The finished schema of T, built once from T::describe.
    static const Schema& get() {
        static const Schema schema = build();
        return schema;
    }

    // Members as written: fields in declared order, then properties; excluded ones left out.
    std::span<const Member<T>* const> encodeOrder() const { return order_; }

    // The member a key read from JSON names: first a member of that exact name, then one whose
    // JSON key is that text, then one with that alias. Excluded members are never found.
    const Member<T>* find(std::string_view key) const {
        if (slots_.empty()) return nullptr;
        const size_t mask = slots_.size() - 1;
        for (size_t i = hashKey(key) & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (!slot.member) return nullptr;
            if (slot.text == key) return slot.member;
        }
    }

private:
    Schema() = default;

    template <typename B>
    friend class Schema;

    static Schema build() {
        Schema schema;
        T::describe(schema);
        schema.finish();
        return schema;
    }

    MemberSpec& add(std::shared_ptr<Member<T>> member) {
        MemberSpec& spec = *member;
        members_.push_back(std::move(member));
        return spec;
    }

    void finish() {
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& m : members_) {
                if (!m->excluded_ && m->property_ == (pass == 1)) order_.push_back(m.get());
            }
        }
        for (const auto& m : members_) m->prefix_ = quotedText(m->key_) + ":";
        for (size_t i = 0; i < order_.size(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                if (order_[i]->key_ == order_[j]->key_) {
                    throw std::logic_error("json: two members write the key " + order_[i]->key_);
                }
            }
        }
        // Names first, then keys, then aliases: the first entry of a text wins.
        std::vector<std::pair<std::string_view, const Member<T>*>> all;
        for (const Member<T>* m : order_) all.emplace_back(m->name_, m);
        for (const Member<T>* m : order_) all.emplace_back(m->key_, m);
        for (const Member<T>* m : order_) {
            for (const auto& a : m->aliases_) all.emplace_back(a, m);
        }
        size_t size = 8;
        while (size < all.size() * 2) size *= 2;
        slots_.assign(size, Slot{});
        for (const auto& [text, member] : all) {
            if (find(text)) continue;
            for (size_t i = hashKey(text) & (size - 1);; i = (i + 1) & (size - 1)) {
                if (!slots_[i].member) {
                    slots_[i] = Slot{std::string(text), member};
                    break;
                }
            }
        }
    }

    // FNV-1a; the table is only probed, never iterated.
    static size_t hashKey(std::string_view key) {
        uint64_t h = 14695981039346656037ull;
        for (const char c : key) h = (h ^ uint8_t(c)) * 1099511628211ull;
        return size_t(h ^ (h >> 29));
    }

    struct Slot {
        std::string text;
        const Member<T>* member = nullptr;
    };

    std::vector<std::shared_ptr<Member<T>>> members_;
    std::vector<const Member<T>*> order_;
    std::vector<Slot> slots_;  // open addressing, size a power of two
};

}  // namespace platform::codec::json

#include "platform/codec/detail/json_values.hpp"
