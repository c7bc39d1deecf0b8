#pragma once
// Marks a field to be drawn with a help box above it.
#include <cstdint>
#include <string>
#include <utility>

#include "framework/core/property_attribute.hpp"

namespace velmo::property_drawers {

enum class HelpBoxMessageType : int32_t { None = 0, Info = 1, Warning = 2, Error = 3 };

class HelpBoxAttribute : public PropertyAttribute {
public:
    explicit HelpBoxAttribute(std::string message, HelpBoxMessageType messageType = HelpBoxMessageType::None)
        : Message(std::move(message)), MessageType(messageType) {}

    std::string Message;
    HelpBoxMessageType MessageType;
};

}  // namespace velmo::property_drawers
