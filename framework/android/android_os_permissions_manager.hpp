#pragma once
// Asks Android about run-time permissions through the framework's plug-in class and reports the
// answers as events. Away from Android every permission is reported granted at once.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/android/android_os_permission_event_listener.hpp"
#include "framework/android/android_os_permissions_event_args.hpp"
#include "framework/core/event_handler_extensions.hpp"
#include "framework/core/v_abstract_disposable.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace velmo::android::permissions {

class AndroidOSPermissionsManager : public VAbstractDisposable,
                                    public std::enable_shared_from_this<AndroidOSPermissionsManager> {
public:
    static constexpr const char* JAVA_CLASS_NAME = "com.velmo.utils.AndroidPermissionsEngineBridgeActivity";
    static constexpr const char* CHECK_PERMISSIONS_NAME = "CheckPermissions";
    static constexpr const char* REQUEST_PERMISSIONS_NAME = "RequestPermissions";
    static constexpr const char* EVENT_LISTENER_NAME = "[Android OS Permissions Listener]";

    // Creates the listener object (kept across scene loads) and, on Android, takes the activity.
    AndroidOSPermissionsManager();
    ~AndroidOSPermissionsManager() override;

    // Sender: the manager.
    TypedEventHandler<AndroidOSPermissionsEventArgs> OnCheckPermissionsResult;
    TypedEventHandler<AndroidOSPermissionsEventArgs> OnRequestPermissionsResult;

    void CheckPermissions(const std::vector<std::string>& _permissions);
    void RequestPermissions(const std::vector<std::string>& _permissions);

    // The listener the Android side answers to; null once disposed.
    AndroidOSPermissionEventListener* EventListener() const { return m_EventListener.get(); }

protected:
    void DisposeSelf() override;

private:
    void CallPlugin(const char* method, const std::vector<std::string>& permissions,
                    TypedEventHandler<AndroidOSPermissionsEventArgs>& awayFromAndroidEvent);
    void HandleCheckPermissionsResult(void* sender, const AndroidOSPermissionsEventArgs& args);
    void HandleRequestPermissionsResult(void* sender, const AndroidOSPermissionsEventArgs& args);

    // Handles into the Android side, held as the names the bridge addresses them by.
    std::optional<std::string> m_EngineJavaClass;
    std::optional<std::string> m_EngineJavaActivity;
    std::optional<std::string> m_AndroidPermissionsActivity;
    platform::Ref<platform::Object> m_EventListenerGO;
    platform::Ref<AndroidOSPermissionEventListener> m_EventListener;
};

}  // namespace velmo::android::permissions
