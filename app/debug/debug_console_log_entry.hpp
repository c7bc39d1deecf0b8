#pragma once
// One row of the debug console's list: the message without its type letter, its time and a tint
// by type.
#include <memory>
#include <vector>

#include "app/debug/fade_out_on_enable.hpp"
#include "app/debug/infinite_scroll_rect_element.hpp"
#include "app/debug/stored_log.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class DebugConsoleLogEntry : public InfiniteScrollRectElement<std::shared_ptr<StoredLog>> {
public:
    static constexpr size_t MAX_SHOWN_CHARACTERS = 300;
    static constexpr float MIN_HEIGHT = 82.0f;

    // Set by the template.
    platform::Ref<platform::ui::Text> timestampLabel;
    platform::Ref<platform::ui::Text> textArea;
    std::vector<platform::Ref<platform::ui::Image>> coloredImages;
    platform::Ref<FadeOutOnEnable> copiedNotif;

    // Ignored without a record.
    void SetData(const std::shared_ptr<StoredLog>& data) override;
    // The text's preferred height, at least MIN_HEIGHT.
    float GetHeight() override;
    // Copies the whole message, type letter included, and shows the copied notice.
    void OnCopy();

    const std::shared_ptr<StoredLog>& Data() const { return m_Data; }

private:
    std::shared_ptr<StoredLog> m_Data;
};

}  // namespace kvo::zeph
