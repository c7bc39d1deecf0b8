#pragma once
// An in-game log console. It keeps the newest messages of each kind in ring buffers and shows one
// kind at a time in its list. A console removes itself in the moment the engine creates it, so a
// console placed in a template never records or shows anything; the rest runs only for an instance
// that survives its creation.
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/debug/debug_console_scroll_rect.hpp"
#include "app/debug/fade_out_on_enable.hpp"
#include "app/debug/stored_log.hpp"
#include "platform/base/format.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class DebugConsole : public platform::Component {
public:
    enum class ViewState { INFO = 0, WARNING = 1, ERROR = 2 };
    // The kinds of message a log handler passes on.
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };
    using LogList = std::vector<std::shared_ptr<StoredLog>>;

    static constexpr const char* PREF_AUTO_OPEN = "DEVCONSOLE_AUTOOPEN";
    static constexpr const char* PREF_RESIZE = "DEVCONSOLE_RESIZE";
    static constexpr float RESIZE_MARGIN = 100.0f;

    // The registered console; it reads as none once that console is gone.
    static platform::Ref<DebugConsole> Instance;

    DebugConsole() : Component(platform::Hooks::Update) {}

    // Set by the template.
    platform::Ref<platform::Object> consoleParent;
    platform::Ref<DebugConsoleScrollRect> scroll;
    platform::Ref<platform::ui::RectTransform> resizeArea;
    platform::Ref<platform::Object> autoOpenButton_On;
    platform::Ref<platform::Object> autoOpenButton_Off;
    platform::Ref<platform::ui::Text> userIdLabel;
    platform::Ref<FadeOutOnEnable> userIdCopiedNotif;
    int maxLogStorage = 100;
    int maxWarningStorage = 100;
    int maxErrorStorage = 100;

    // New empty buffers of the configured sizes.
    void Initialize();
    void Refresh();
    void SetDisplayInfo();
    void SetDisplayWarning();
    void SetDisplayError();
    void SetAutoRefresh(bool value);
    void SetAutoOpen(bool value);
    void Clear();
    // Nothing opens the console.
    void OpenDebugConsole() {}
    void CloseDebugConsole();
    void OnDragResize(platform::Vec2 mousePos);
    void SetResize(float yHeight);
    void NotifyLog(LogType logType, const platform::Object* context, std::string_view format,
                   std::span<const platform::base::FormatArg> args = {});
    void NotifyException(const std::exception& exception, const platform::Object* context);
    void CopyUserID();

    ViewState CurrentViewState() const { return viewState; }
    bool IsVisible() const { return isVisible; }
    bool IsPendingOpen() const { return pendingOpen; }
    bool AutoRefresh() const { return autoRefresh; }
    bool AutoOpen() const { return autoOpen; }
    const std::string& UserId() const { return userId; }
    const std::shared_ptr<LogList>& Logs() const { return logs; }
    const std::shared_ptr<LogList>& Warnings() const { return warnings; }
    const std::shared_ptr<LogList>& Errors() const { return errors; }

    // Registers this console and removes it.
    void onCreate() override;
    void onEnable() override { Refresh(); }
    void onUpdate() override;

protected:
    // Writes into a ring buffer at its position, which wraps at the capacity.
    void RecordLog(LogList& list, int& index, int capacity, std::string message);
    void RecordError(std::string message);
    void ShowList(ViewState state, const std::shared_ptr<LogList>& list);
    float ConsoleHeight() const;

    std::shared_ptr<LogList> logs = std::make_shared<LogList>();
    std::shared_ptr<LogList> warnings = std::make_shared<LogList>();
    std::shared_ptr<LogList> errors = std::make_shared<LogList>();
    int logIndex = 0;
    int warningIndex = 0;
    int errorIndex = 0;
    bool pendingOpen = false;
    bool isVisible = false;
    bool autoRefresh = false;
    bool autoOpen = true;
    platform::Ref<platform::ui::RectTransform> rectTransform;
    std::string userId;
    ViewState viewState = ViewState::ERROR;

private:
    bool m_Initialized = false;
    int m_LogCapacity = 0;
    int m_WarningCapacity = 0;
    int m_ErrorCapacity = 0;
};

}  // namespace kvo::zeph
