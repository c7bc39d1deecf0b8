#pragma once
// The value codecs of the record mapping: how each supported type is written and read.
// Included at the end of json/schema.hpp.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/codec/json/schema.hpp"

namespace platform::codec::json::detail {

// A record through the codec its schema bound where its describe() is compiled.
template <typename T>
void writeRecord(Writer& w, T& record) {
    Schema<T>::get().codec().write(w, static_cast<void*>(std::addressof(record)));
}

// Sets the members whose keys are present; the others keep their values.
template <typename T>
void readRecordInto(Reader& r, T& record) {
    Schema<T>::get().codec().readInto(r, static_cast<void*>(std::addressof(record)));
}

template <typename T>
void writeRecordMembers(Writer& w, void* pointer) {
    T& record = *static_cast<T*>(pointer);
    if constexpr (HasBeforeEncode<T>) record.beforeEncode();
    w.writeChar('{');
    bool first = true;
    for (const MemberSpec* m : Schema<T>::get().encodeOrder()) {
        if constexpr (HasCanEncode<T>) {
            if (!record.canEncode(std::string_view(m->name()))) continue;
        }
        if (!first) w.writeChar(',');
        first = false;
        w.writeRaw(m->prefix());
        m->write(w, pointer);
    }
    w.writeChar('}');
}

template <typename T>
void readRecordMembers(Reader& r, void* pointer) {
    T& record = *static_cast<T*>(pointer);
    const Schema<T>& schema = Schema<T>::get();
    r.beginObject();
    bool first = true;
    std::string scratch;
    std::string_view key;
    while (r.nextKey(first, scratch, key)) {
        const MemberSpec* m = schema.find(key);
        if (!m) {
            r.skipValue();
            continue;
        }
        if constexpr (HasCanDecode<T>) {
            if (!record.canDecode(std::string_view(m->name()))) {
                r.skipValue();
                continue;
            }
        }
        try {
            m->read(r, pointer);
        } catch (ReadFailure& failure) {
            failure.addKey(key);
            throw;
        }
    }
    if constexpr (HasAfterDecode<T>) record.afterDecode();
}

// A fresh record for a pointer whose value is not null.
template <typename T>
void readSharedRecord(Reader& r, void* pointer) {
    auto fresh = std::make_shared<T>();
    readRecordMembers<T>(r, fresh.get());
    *static_cast<std::shared_ptr<T>*>(pointer) = std::move(fresh);
}

template <typename E>
void writeEnum(Writer& w, E value, const ValueOptions& options) {
    using U = std::underlying_type_t<E>;
    if (!options.enumAsInt) {
        if (auto name = enumName(value)) {
            w.writeString(*name);
            return;
        }
    }
    // Values outside the name table are written as numbers.
    if constexpr (std::is_signed_v<U>) {
        w.writeInt(int64_t(U(value)));
    } else {
        w.writeUInt(uint64_t(U(value)));
    }
}

template <typename I>
I readInteger(Reader& r, const char* expected) {
    if (r.peek() != Reader::Token::Number) r.fail(expected);
    const size_t at = r.offset();
    const NumberText n = r.readNumber();
    bool negative = false;
    uint64_t magnitude = 0;
    const IntegerParse parse = parseInteger(n, negative, magnitude);
    if (parse == IntegerParse::NotIntegral) r.failAt(at, expected);
    bool fits = parse == IntegerParse::Ok;
    if (fits) {
        if (!negative || magnitude == 0) {
            fits = magnitude <= uint64_t(std::numeric_limits<I>::max());
        } else if constexpr (std::is_signed_v<I>) {
            fits = magnitude - 1 <= uint64_t(std::numeric_limits<I>::max());
        } else {
            fits = false;
        }
    }
    if (!fits) r.failAt(at, "integer out of range");
    if (negative && magnitude != 0) {
        if constexpr (std::is_signed_v<I>) return I(-int64_t(magnitude - 1) - 1);
    }
    return I(magnitude);
}

template <typename F>
F readFloating(Reader& r) {
    const size_t at = r.offset();
    if (r.peek() == Reader::Token::String) {
        std::string scratch;
        const std::string_view text = r.readStringView(scratch);
        if (text == "NaN") return std::numeric_limits<F>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<F>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<F>::infinity();
        r.failAt(at, "expected a number");
    }
    if (r.peek() != Reader::Token::Number) r.fail("expected a number");
    const NumberText n = r.readNumber();
    F value{};
    bool ok;
    if constexpr (std::is_same_v<F, float>) {
        ok = parseFloat(n, value);
    } else {
        ok = parseDouble(n, value);
    }
    if (!ok) r.failAt(at, "number out of range");
    return value;
}

template <typename E>
E readEnum(Reader& r) {
    using U = std::underlying_type_t<E>;
    const size_t at = r.offset();
    const Reader::Token token = r.peek();
    if (token == Reader::Token::String) {
        std::string scratch;
        const std::string_view text = r.readStringView(scratch);
        if (auto value = enumFromName<E>(text)) return *value;
        r.failAt(at, "unknown enum name \"" + std::string(text) + "\"");
    }
    if (token != Reader::Token::Number) r.fail("expected an enum name");
    return E(readInteger<U>(r, "expected an enum name"));
}

// Reads into a value that has just been default-constructed.
template <typename V>
void readFresh(Reader& r, V& out, const ValueOptions& options) {
    if constexpr (Record<V>) {
        if (!r.tryNull()) readRecordInto(r, out);
    } else {
        readValue(r, out, options);
    }
}

template <typename V>
void writeValue(Writer& w, V& value, const ValueOptions& options) {
    if constexpr (std::is_same_v<V, bool>) {
        w.writeBool(value);
    } else if constexpr (Integer<V>) {
        if constexpr (std::is_signed_v<V>) {
            w.writeInt(value);
        } else {
            w.writeUInt(value);
        }
    } else if constexpr (std::is_same_v<V, float>) {
        w.writeFloat(value);
    } else if constexpr (std::is_same_v<V, double>) {
        w.writeDouble(value);
    } else if constexpr (std::is_same_v<V, std::string>) {
        w.writeString(value);
    } else if constexpr (std::is_enum_v<V>) {
        writeEnum(w, value, options);
    } else if constexpr (std::is_same_v<V, base::DateTime>) {
        w.writeInt(value.ticks());
    } else if constexpr (std::is_same_v<V, nlohmann::ordered_json>) {
        w.writeJson(value);
    } else if constexpr (IsOptional<V>::value || IsSharedPtr<V>::value) {
        if (value) {
            writeValue(w, *value, options);
        } else {
            w.writeNull();
        }
    } else if constexpr (IsVector<V>::value) {
        w.writeChar('[');
        bool first = true;
        if constexpr (std::is_same_v<typename V::value_type, bool>) {
            for (bool item : value) {
                if (!first) w.writeChar(',');
                first = false;
                w.writeBool(item);
            }
        } else {
            for (auto& item : value) {
                if (!first) w.writeChar(',');
                first = false;
                writeValue(w, item, options);
            }
        }
        w.writeChar(']');
    } else if constexpr (IsOrderedMap<V>::value) {
        w.writeChar('{');
        bool first = true;
        for (auto& [key, item] : value) {
            if (!first) w.writeChar(',');
            first = false;
            w.writeString(key);
            w.writeChar(':');
            writeValue(w, item, options);
        }
        w.writeChar('}');
    } else if constexpr (Record<V>) {
        writeRecord(w, value);
    } else {
        static_assert(kDependentFalse<V>, "json: unsupported value type");
    }
}

// Every read replaces the whole value: lists, maps and records start empty or fresh.
// A null reads as empty for strings, lists, maps and by-value records, and as absent for
// optionals and pointers; for numbers, booleans, enums and dates it is a type error.
template <typename V>
void readValue(Reader& r, V& out, const ValueOptions& options) {
    if constexpr (std::is_same_v<V, bool>) {
        out = r.readBool();
    } else if constexpr (Integer<V>) {
        out = readInteger<V>(r, "expected an integer");
    } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
        out = readFloating<V>(r);
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (r.tryNull()) {
            out.clear();
        } else {
            r.readString(out);
        }
    } else if constexpr (std::is_enum_v<V>) {
        out = readEnum<V>(r);
    } else if constexpr (std::is_same_v<V, base::DateTime>) {
        const size_t at = r.offset();
        const auto ticks = readInteger<int64_t>(r, "expected a date as ticks");
        if (ticks < base::DateTime::MinTicks || ticks > base::DateTime::MaxTicks)
            r.failAt(at, "date out of range");
        out = base::DateTime(ticks, options.dateKind);
    } else if constexpr (std::is_same_v<V, nlohmann::ordered_json>) {
        r.readJson(out);
    } else if constexpr (IsOptional<V>::value) {
        if (r.tryNull()) {
            out.reset();
        } else {
            readFresh(r, out.emplace(), options);
        }
    } else if constexpr (IsSharedPtr<V>::value) {
        if (r.tryNull()) {
            out.reset();
        } else if constexpr (Record<typename V::element_type>) {
            Schema<typename V::element_type>::get().codec().readShared(r, static_cast<void*>(&out));
        } else {
            auto fresh = std::make_shared<typename V::element_type>();
            readFresh(r, *fresh, options);
            out = std::move(fresh);
        }
    } else if constexpr (IsVector<V>::value) {
        out.clear();
        if (r.tryNull()) return;
        r.beginArray();
        bool first = true;
        for (size_t index = 0; r.nextElement(first); ++index) {
            if (index == 0) out.reserve(8);  // skips the first few regrowths
            try {
                if constexpr (std::is_same_v<typename V::value_type, bool>) {
                    out.push_back(r.readBool());
                } else {
                    readFresh(r, out.emplace_back(), options);
                }
            } catch (ReadFailure& failure) {
                failure.addIndex(index);
                throw;
            }
        }
    } else if constexpr (IsOrderedMap<V>::value) {
        out.clear();
        if (r.tryNull()) return;
        r.beginObject();
        bool first = true;
        std::string scratch;
        std::string_view key;
        std::string name;
        while (r.nextKey(first, scratch, key)) {
            name.assign(key);
            try {
                readFresh(r, out.set(name, typename IsOrderedMap<V>::Mapped{}), options);
            } catch (ReadFailure& failure) {
                failure.addKey(name);
                throw;
            }
        }
    } else if constexpr (Record<V>) {
        out = V{};
        if (!r.tryNull()) readRecordInto(r, out);
    } else {
        static_assert(kDependentFalse<V>, "json: unsupported value type");
    }
}

}  // namespace platform::codec::json::detail
