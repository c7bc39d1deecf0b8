#pragma once
// The system clipboard (text only).
#include <string>

namespace platform::services {

class Clipboard {
public:
    void setText(std::string text) { text_ = std::move(text); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace platform::services
