#include "app/debug/debug_console_log_entry.hpp"

#include <algorithm>

#include "platform/base/date_time.hpp"
#include "platform/base/format.hpp"
#include "platform/core/object.hpp"
#include "platform/math/color.hpp"
#include "platform/services/services_system.hpp"

namespace kvo::zeph {

namespace {

// The first count characters of UTF-8 text, never splitting one.
std::string FirstCharacters(const std::string& text, size_t count) {
    size_t end = 0;
    for (size_t seen = 0; end < text.size() && seen < count; ++seen) {
        ++end;
        while (end < text.size() && (uint8_t(text[end]) & 0xC0) == 0x80) ++end;
    }
    return text.substr(0, end);
}

}  // namespace

void DebugConsoleLogEntry::SetData(const std::shared_ptr<StoredLog>& data) {
    if (!data) return;
    InfiniteScrollRectElement::SetData(data);
    m_Data = data;
    const std::string& message = data->message;
    if (platform::ui::Text* text = textArea.get()) {
        text->setText(message.empty() ? std::string()
                                      : FirstCharacters(message.substr(1), MAX_SHOWN_CHARACTERS));
    }
    if (platform::ui::Text* label = timestampLabel.get()) {
        const platform::base::DateTime time(data->timestampTicks);
        label->setText(platform::base::format(time, "hh:mm:ss") + "\n" +
                       platform::base::toString(platform::base::FormatArg(time.millisecond()), "000"));
    }
    if (message.empty()) return;
    platform::Color tint;
    switch (message[0]) {
        case 'e':
            tint = platform::Color(1.0f, 0.0f, 0.0f, 1.0f);
            break;
        case 'w':
            tint = platform::Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);
            break;
        case 'i':
            tint = platform::Color(1.0f, 1.0f, 1.0f, 1.0f);
            break;
        default:
            return;
    }
    for (const platform::Ref<platform::ui::Image>& image : coloredImages) {
        if (image) image->setColor(tint);
    }
}

float DebugConsoleLogEntry::GetHeight() {
    const float preferred = textArea ? textArea->preferredHeight() : 0.0f;
    return std::max(preferred, MIN_HEIGHT);
}

void DebugConsoleLogEntry::OnCopy() {
    platform::services::clipboard().setText(m_Data ? m_Data->message : std::string());
    if (FadeOutOnEnable* notice = copiedNotif.get()) {
        notice->object().setActive(true);
        notice->FadeOut();
    }
}

}  // namespace kvo::zeph
