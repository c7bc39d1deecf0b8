#include "app/debug/debug_console.hpp"

#include <algorithm>

#include "platform/core/reset.hpp"
#include "platform/input/input.hpp"
#include "platform/input/key.hpp"
#include "platform/io/prefs.hpp"
#include "platform/render/screen.hpp"
#include "platform/services/services_system.hpp"

namespace kvo::zeph {

platform::Ref<DebugConsole> DebugConsole::Instance;

PLATFORM_RESET_HOOK(kvoZephDebugConsole) {
    DebugConsole::Instance.reset();
}

void DebugConsole::onCreate() {
    // A second console would go at once; either way this one is registered and then removed.
    Instance = this;
    rectTransform = platform::ui::rectOf(object());
    platform::destroy(&object());
}

void DebugConsole::Initialize() {
    m_Initialized = true;
    m_LogCapacity = std::max(0, maxLogStorage);
    m_WarningCapacity = std::max(0, maxWarningStorage);
    m_ErrorCapacity = std::max(0, maxErrorStorage);
    logs = std::make_shared<LogList>();
    warnings = std::make_shared<LogList>();
    errors = std::make_shared<LogList>();
    logs->reserve(size_t(m_LogCapacity));
    warnings->reserve(size_t(m_WarningCapacity));
    errors->reserve(size_t(m_ErrorCapacity));
    logIndex = 0;
    warningIndex = 0;
    errorIndex = 0;
}

void DebugConsole::Clear() {
    Initialize();
    Refresh();
}

void DebugConsole::Refresh() {
    if (userIdLabel) {
        userId = "<userid>";
        userIdLabel->setText(userId);
    }
    switch (viewState) {
        case ViewState::INFO:
            SetDisplayInfo();
            break;
        case ViewState::WARNING:
            SetDisplayWarning();
            break;
        case ViewState::ERROR:
            SetDisplayError();
            break;
    }
}

void DebugConsole::ShowList(ViewState state, const std::shared_ptr<LogList>& list) {
    viewState = state;
    if (DebugConsoleScrollRect* view = scroll.get()) view->SetData(list);
}

void DebugConsole::SetDisplayInfo() {
    ShowList(ViewState::INFO, logs);
}
void DebugConsole::SetDisplayWarning() {
    ShowList(ViewState::WARNING, warnings);
}
void DebugConsole::SetDisplayError() {
    ShowList(ViewState::ERROR, errors);
}

void DebugConsole::SetAutoRefresh(bool value) {
    autoRefresh = value;
    if (autoRefresh) Refresh();
}

void DebugConsole::SetAutoOpen(bool value) {
    autoOpen = value;
    platform::io::prefs().setInt(PREF_AUTO_OPEN, value ? 1 : 0);
    if (autoOpenButton_On) autoOpenButton_On->setActive(value);
    if (autoOpenButton_Off) autoOpenButton_Off->setActive(!value);
}

void DebugConsole::CloseDebugConsole() {
    isVisible = false;
    if (consoleParent) consoleParent->setActive(false);
}

float DebugConsole::ConsoleHeight() const {
    const platform::ui::RectTransform* own = rectTransform.get();
    if (!own) own = platform::ui::rectOf(object());
    return own ? own->rect().height : 0.0f;
}

void DebugConsole::OnDragResize(platform::Vec2 mousePos) {
    const float screenHeight = float(platform::render::Screen::height());
    if (screenHeight <= 0.0f) return;
    SetResize((1.0f - mousePos.y / screenHeight) * ConsoleHeight());
}

void DebugConsole::SetResize(float yHeight) {
    platform::ui::RectTransform* area = resizeArea.get();
    if (area) area->setAnchorMax(platform::Vec2(1.0f, 1.0f));
    platform::io::prefs().setFloat(PREF_RESIZE, yHeight);
    // The panel's top edge stays at least the margin below the top and above the bottom.
    const float top = std::max(std::min(-yHeight, -RESIZE_MARGIN), RESIZE_MARGIN - ConsoleHeight());
    if (area) area->setOffsetMax(platform::Vec2(0.0f, top));
}

void DebugConsole::NotifyLog(LogType logType, const platform::Object*, std::string_view format,
                             std::span<const platform::base::FormatArg> args) {
    switch (logType) {
        case LogType::Error:
        case LogType::Exception:
            RecordError(platform::base::formatList(platform::base::Culture::invariant(), format, args));
            break;
        case LogType::Warning:
            if (!m_Initialized) Initialize();
            RecordLog(*warnings, warningIndex, m_WarningCapacity,
                      "w" + platform::base::formatList(platform::base::Culture::invariant(), format, args));
            break;
        case LogType::Log:
            if (!m_Initialized) Initialize();
            RecordLog(*logs, logIndex, m_LogCapacity,
                      "i" + platform::base::formatList(platform::base::Culture::invariant(), format, args));
            break;
        case LogType::Assert:
            break;
    }
}

void DebugConsole::NotifyException(const std::exception& exception, const platform::Object*) {
    RecordError(exception.what());
}

void DebugConsole::RecordError(std::string message) {
    if (!m_Initialized) Initialize();
    RecordLog(*errors, errorIndex, m_ErrorCapacity, "e" + message);
    if (autoOpen && !isVisible) {
        SetDisplayError();
        autoRefresh = false;
        pendingOpen = true;
    }
}

void DebugConsole::RecordLog(LogList& list, int& index, int capacity, std::string message) {
    // A buffer of no capacity keeps nothing.
    if (capacity <= 0) return;
    if (size_t(index) == list.size()) {
        list.push_back(std::make_shared<StoredLog>(std::move(message)));
    } else {
        list[size_t(index)]->Reset(std::move(message));
    }
    index = (index + 1) % capacity;
    if (isVisible && autoRefresh) Refresh();
}

void DebugConsole::CopyUserID() {
    platform::services::clipboard().setText(userId);
    if (FadeOutOnEnable* notice = userIdCopiedNotif.get()) {
        notice->object().setActive(true);
        notice->FadeOut();
    }
}

void DebugConsole::onUpdate() {
    pendingOpen = false;
    // The opening gesture leads to OpenDebugConsole, which does nothing.
    if (!isVisible && platform::input::state().touchCount() <= 3 &&
        platform::input::state().key(platform::input::Key::LeftShift)) {
        OpenDebugConsole();
    }
}

}  // namespace kvo::zeph
