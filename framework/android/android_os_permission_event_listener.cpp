#include "framework/android/android_os_permission_event_listener.hpp"

#include <optional>
#include <stdexcept>

#include "platform/base/parse.hpp"

namespace velmo::android::permissions {

namespace {
constexpr char ENTRY_SEPARATOR = '&';
constexpr char FIELD_SEPARATOR = '|';
constexpr size_t FIELD_COUNT = 3;

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

bool ParseFlag(std::string_view text) {
    std::optional<bool> value = platform::base::parseBool(text);
    if (!value)
        throw std::invalid_argument("String '" + std::string(text) +
                                    "' was not recognized as a valid Boolean.");
    return *value;
}
}  // namespace

std::vector<AndroidPermission> AndroidOSPermissionEventListener::ParsePermissionResults(
    std::string_view data) {
    std::vector<AndroidPermission> permissions;
    if (data.empty()) return permissions;
    for (std::string_view item : Split(data, ENTRY_SEPARATOR)) {
        std::vector<std::string_view> fields = Split(item, FIELD_SEPARATOR);
        if (fields.size() != FIELD_COUNT) continue;
        AndroidPermission permission;
        permission.Name = std::string(fields[0]);
        permission.IsGranted = ParseFlag(fields[1]);
        permission.RequiresRationale = ParseFlag(fields[2]);
        permissions.push_back(std::move(permission));
    }
    return permissions;
}

void AndroidOSPermissionEventListener::OnABCheckPermissionResults(const std::string& _data) {
    AndroidOSPermissionsEventArgs args(ParsePermissionResults(_data));
    EventHandlerExtensions::Dispatch(OnCheckPermissionsResult, this, args);
}

void AndroidOSPermissionEventListener::OnABRequestPermissionResults(const std::string& _data) {
    AndroidOSPermissionsEventArgs args(ParsePermissionResults(_data));
    EventHandlerExtensions::Dispatch(OnRequestPermissionsResult, this, args);
}

void AndroidOSPermissionEventListener::onBridgeMessage(const std::string& method, const std::string& arg) {
    if (IsDisposed()) return;
    if (method == CHECK_PERMISSION_RESULTS_METHOD) {
        OnABCheckPermissionResults(arg);
    } else if (method == REQUEST_PERMISSION_RESULTS_METHOD) {
        OnABRequestPermissionResults(arg);
    }
}

void AndroidOSPermissionEventListener::DisposeSelf() {
    OnCheckPermissionsResult.clear();
    OnRequestPermissionsResult.clear();
    VBehaviour::DisposeSelf();
}

}  // namespace velmo::android::permissions
