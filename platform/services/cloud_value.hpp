#pragma once
// A value of the player's cloud save: a text or an unsigned 32-bit number.
#include <cstdint>
#include <string>

#include "platform/core/result.hpp"

namespace platform::services {

class CloudValue {
public:
    enum class Kind { Text, UInt32 };

    CloudValue() = default;
    static CloudValue text(std::string value);
    static CloudValue uint32(uint32_t value);

    Kind kind() const { return kind_; }
    // Strict: the other kind gives a Type error.
    Result<std::string> asString() const;
    Result<uint32_t> asUInt32() const;

    bool operator==(const CloudValue&) const = default;

private:
    Kind kind_ = Kind::Text;
    std::string text_;
    uint32_t number_ = 0;
};

// One stored entry as a load returns it.
struct CloudItem {
    std::string key;
    CloudValue value;
    std::string writeLock;  // changes with every write of the entry
};

}  // namespace platform::services
