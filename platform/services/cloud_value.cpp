#include "platform/services/cloud_value.hpp"

namespace platform::services {

CloudValue CloudValue::text(std::string value) {
    CloudValue v;
    v.kind_ = Kind::Text;
    v.text_ = std::move(value);
    return v;
}

CloudValue CloudValue::uint32(uint32_t value) {
    CloudValue v;
    v.kind_ = Kind::UInt32;
    v.number_ = value;
    return v;
}

Result<std::string> CloudValue::asString() const {
    if (kind_ != Kind::Text)
        return Result<std::string>::failure(ErrorKind::Type, "the cloud value is a number, not a text");
    return text_;
}

Result<uint32_t> CloudValue::asUInt32() const {
    if (kind_ != Kind::UInt32)
        return Result<uint32_t>::failure(ErrorKind::Type, "the cloud value is a text, not a number");
    return number_;
}

}  // namespace platform::services
