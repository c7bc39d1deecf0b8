#pragma once
// A value or the reason it could not be made; what the decoders return instead of throwing.
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/codec/codec_error.hpp"

namespace platform::codec {

struct DecodeError {
    std::string message;
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(DecodeError error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    bool hasValue() const { return ok(); }
    explicit operator bool() const { return ok(); }

    // Throws CodecError with the decode message when there is no value.
    T& value() & {
        check();
        return std::get<0>(state_);
    }
    const T& value() const& {
        check();
        return std::get<0>(state_);
    }
    T&& value() && {
        check();
        return std::move(std::get<0>(state_));
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    template <typename U>
    T valueOr(U&& fallback) const& {
        return ok() ? std::get<0>(state_) : T(std::forward<U>(fallback));
    }
    template <typename U>
    T valueOr(U&& fallback) && {
        return ok() ? std::move(std::get<0>(state_)) : T(std::forward<U>(fallback));
    }

    // Only valid when !ok().
    const DecodeError& error() const { return std::get<1>(state_); }

private:
    void check() const {
        if (!ok()) throw CodecError(std::get<1>(state_).message);
    }
    std::variant<T, DecodeError> state_;
};

// Success without a value, or the reason of the failure.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(DecodeError error) : failed_(true), error_(std::move(error)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    void value() const {
        if (failed_) throw CodecError(error_.message);
    }
    // Only valid when !ok().
    const DecodeError& error() const { return error_; }

private:
    bool failed_ = false;
    DecodeError error_;
};

}  // namespace platform::codec
