#pragma once
// The scene component the Android side answers to. It parses an answer text
// ("name|granted|rationale" entries joined by "&") and raises the matching event.
#include <string>
#include <string_view>
#include <vector>

#include "framework/android/android_os_permissions_event_args.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_behaviour.hpp"

namespace velmo::android::permissions {

class AndroidOSPermissionEventListener : public VBehaviour {
public:
    static constexpr const char* CHECK_PERMISSION_RESULTS_METHOD = "OnABCheckPermissionResults";
    static constexpr const char* REQUEST_PERMISSION_RESULTS_METHOD = "OnABRequestPermissionResults";

    AndroidOSPermissionEventListener() = default;

    // Sender: the listener.
    TypedEventHandler<AndroidOSPermissionsEventArgs> OnCheckPermissionsResult;
    TypedEventHandler<AndroidOSPermissionsEventArgs> OnRequestPermissionsResult;

    // A flag that is neither true nor false (any case) throws std::invalid_argument; nothing is
    // raised then.
    void OnABCheckPermissionResults(const std::string& _data);
    void OnABRequestPermissionResults(const std::string& _data);

    // Messages from the Android side, by method name.
    void onBridgeMessage(const std::string& method, const std::string& arg) override;

protected:
    void DisposeSelf() override;

private:
    static std::vector<AndroidPermission> ParsePermissionResults(std::string_view data);
};

}  // namespace velmo::android::permissions
