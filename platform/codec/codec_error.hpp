#pragma once
// The error thrown by codecs that report corrupt input by exception (gzip, crypto back end).
#include <stdexcept>
#include <string>

namespace platform::codec {

class CodecError : public std::runtime_error {
public:
    explicit CodecError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform::codec
