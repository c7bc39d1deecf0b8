#pragma once
// A value or an error, for operations that fail as a matter of course.
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace platform {

enum class ErrorKind { Other, Authentication, Request, Type, NotFound, Io, Parse, Timeout, Cancelled, NotAvailable };

struct Error {
    ErrorKind kind = ErrorKind::Other;
    int code = 0;
    std::string message;
};

class BadResultAccess : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <typename T>
class Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(Error error) : v_(std::move(error)) {}
    static Result failure(ErrorKind kind, std::string message, int code = 0) {
        return Result(Error{kind, code, std::move(message)});
    }

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const& {
        if (!ok()) throw BadResultAccess("result holds an error: " + std::get<1>(v_).message);
        return std::get<0>(v_);
    }
    T& value() & {
        if (!ok()) throw BadResultAccess("result holds an error: " + std::get<1>(v_).message);
        return std::get<0>(v_);
    }
    T&& value() && {
        if (!ok()) throw BadResultAccess("result holds an error: " + std::get<1>(v_).message);
        return std::get<0>(std::move(v_));
    }
    const Error& error() const {
        if (ok()) throw BadResultAccess("result holds a value");
        return std::get<1>(v_);
    }
    T valueOr(T fallback) const { return ok() ? std::get<0>(v_) : std::move(fallback); }

private:
    std::variant<T, Error> v_;
};

struct Unit {
    bool operator==(const Unit&) const = default;
};

template <>
class Result<void> {
public:
    Result() = default;
    Result(Error error) : failed_(true), error_(std::move(error)) {}
    static Result success() { return Result(); }
    static Result failure(ErrorKind kind, std::string message, int code = 0) {
        return Result(Error{kind, code, std::move(message)});
    }
    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const {
        if (ok()) throw BadResultAccess("result holds no error");
        return error_;
    }

private:
    bool failed_ = false;
    Error error_;
};

}  // namespace platform
