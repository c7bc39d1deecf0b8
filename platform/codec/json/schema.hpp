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
// so that they are compiled once. Everything else reaches a record through its schema's codec
// (plain function pointers), so records holding this one compile none of its code.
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

// The codec of one record type behind plain function pointers: bound by the first member that
// describe() adds, so that the code is compiled where describe is defined and callers elsewhere
// only call through these.
struct RecordCodec {
    void (*write)(Writer& w, void* record) = nullptr;
    // Sets the members whose keys are present; the others keep their values.
    void (*readInto)(Reader& r, void* record) = nullptr;
    // Reads a fresh record into a std::shared_ptr<T> (null when T is not default-constructible).
    void (*readShared)(Reader& r, void* pointer) = nullptr;
};

template <typename T>
void writeRecordMembers(Writer& w, void* record);
template <typename T>
void readRecordMembers(Reader& r, void* record);
template <typename T>
void readSharedRecord(Reader& r, void* pointer);
}  // namespace detail

// The settings of one member, changed through the chain that `field` and `property` return.
class MemberSpec {
public:
    virtual ~MemberSpec();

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

    // The member of the record at `record`, whose type is the one the member was declared for.
    virtual void write(Writer& w, void* record) const = 0;
    virtual void read(detail::Reader& r, void* record) const = 0;

protected:
    MemberSpec(std::string_view name, bool property, bool holdsEnum, bool holdsDate);
    MemberSpec(const MemberSpec&);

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

    friend class SchemaBase;
};

namespace detail {

template <typename T, typename C, typename M>
class FieldMember final : public MemberSpec {
public:
    FieldMember(std::string_view name, M C::*member)
        : MemberSpec(name, false, containsEnum<M>(), containsDate<M>()), member_(member) {}
    void write(Writer& w, void* record) const override {
        writeValue(w, static_cast<C&>(*static_cast<T*>(record)).*member_, options_);
    }
    void read(Reader& r, void* record) const override {
        readValue(r, static_cast<C&>(*static_cast<T*>(record)).*member_, options_);
    }

private:
    M C::*member_;
};

template <typename T, typename V, typename G, typename S>
class PropertyMember final : public MemberSpec {
public:
    PropertyMember(std::string_view name, G getter, S setter)
        : MemberSpec(name, true, containsEnum<V>(), containsDate<V>()),
          getter_(std::move(getter)),
          setter_(std::move(setter)) {}
    void write(Writer& w, void* record) const override {
        V value = std::invoke(getter_, std::as_const(*static_cast<T*>(record)));
        writeValue(w, value, options_);
    }
    void read(Reader& r, void* record) const override {
        V value{};
        readValue(r, value, options_);
        std::invoke(setter_, *static_cast<T*>(record), std::move(value));
    }

private:
    G getter_;
    S setter_;
};

// A member declared by a base record, reached through the derived record. The base's schema is
// built first and so outlives this one.
template <typename T, typename B>
class InheritedMember final : public MemberSpec {
public:
    explicit InheritedMember(const MemberSpec& inner) : MemberSpec(inner), inner_(inner) {}
    void write(Writer& w, void* record) const override {
        inner_.write(w, static_cast<B*>(static_cast<T*>(record)));
    }
    void read(Reader& r, void* record) const override {
        inner_.read(r, static_cast<B*>(static_cast<T*>(record)));
    }

private:
    const MemberSpec& inner_;
};

}  // namespace detail

// What the schemas of all record types share; compiled once.
class SchemaBase {
public:
    SchemaBase(const SchemaBase&) = delete;
    SchemaBase& operator=(const SchemaBase&) = delete;

    // Members as written: fields in declared order, then properties; excluded ones left out.
    std::span<const MemberSpec* const> encodeOrder() const { return order_; }

    // The member a key read from JSON names: first a member of that exact name, then one whose
    // JSON key is that text, then one with that alias. Excluded members are never found.
    const MemberSpec* find(std::string_view key) const;

    const detail::RecordCodec& codec() const { return codec_; }

protected:
    SchemaBase();
    ~SchemaBase();

    MemberSpec& add(std::unique_ptr<MemberSpec> member);
    // Orders the members and builds the key table.
    void finish();

    struct Slot {
        std::string text;
        const MemberSpec* member = nullptr;
    };

    std::vector<std::unique_ptr<MemberSpec>> members_;
    std::vector<const MemberSpec*> order_;
    std::vector<Slot> slots_;  // open addressing, size a power of two
    detail::RecordCodec codec_;
};

template <typename T>
class Schema : public SchemaBase {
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
        bindCodec();
        return add(std::make_unique<detail::FieldMember<T, C, M>>(name, member));
    }

    // An included property: the getter takes `const T&` (or is a const member function), the
    // setter takes `T&` and the value (or is a member function taking the value).
    template <typename G, typename S>
    MemberSpec& property(std::string_view name, G getter, S setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<const G&, const T&>>;
        static_assert(detail::isSupported<V>(), "json: unsupported property type");
        static_assert(std::is_invocable_v<const S&, T&, V&&>,
                      "json: the setter does not take the getter's type");
        bindCodec();
        return add(
            std::make_unique<detail::PropertyMember<T, V, G, S>>(name, std::move(getter), std::move(setter)));
    }

    // The members of a base record, in its order, before the ones declared next.
    template <typename B>
    void inherit() {
        static_assert(std::is_base_of_v<B, T> && Record<B>, "json: inherit() takes a described base record");
        bindCodec();
        for (const auto& m : Schema<B>::get().members_) {
            members_.push_back(std::make_unique<detail::InheritedMember<T, B>>(*m));
        }
    }

    // The finished schema of T, built once from T::describe.
    static const Schema& get() {
        static const Schema schema{Build{}};
        return schema;
    }

private:
    struct Build {};

    explicit Schema(Build) {
        T::describe(*this);
        finish();
    }

    template <typename B>
    friend class Schema;

    void bindCodec() {
        if (codec_.write) return;
        codec_.write = &detail::writeRecordMembers<T>;
        codec_.readInto = &detail::readRecordMembers<T>;
        if constexpr (std::is_default_constructible_v<T>) codec_.readShared = &detail::readSharedRecord<T>;
    }
};

}  // namespace platform::codec::json

#include "platform/codec/detail/json_values.hpp"
