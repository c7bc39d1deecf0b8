#pragma once
// The text of the exception a call throws; empty when it throws none.
#include <exception>
#include <functional>
#include <string>

namespace kvo::zeph::test {

inline std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

}  // namespace kvo::zeph::test
