#include "framework/android/android_os_permissions_manager.hpp"

#include "platform/services/android_bridge.hpp"
#include "platform/services/services_system.hpp"

namespace velmo::android::permissions {

namespace {
// The engine's Android player class and its static field with the current activity.
constexpr const char* ENGINE_PLAYER_CLASS_NAME = "com.velmo.engine.EnginePlayer";
constexpr const char* CURRENT_ACTIVITY_FIELD_NAME = "currentActivity";

bool IsRunningOnAndroid() {
    return platform::services::android().isAvailable();
}

std::string Join(const std::vector<std::string>& names) {
    std::string joined;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) joined += '&';
        joined += names[i];
    }
    return joined;
}
}  // namespace

AndroidOSPermissionsManager::AndroidOSPermissionsManager() {
    platform::Object* object = platform::createObject(EVENT_LISTENER_NAME);
    platform::markSurvivesSceneSwitch(object);
    m_EventListenerGO = object;
    AndroidOSPermissionEventListener* listener = object->add<AndroidOSPermissionEventListener>();
    m_EventListener = listener;
    listener->OnCheckPermissionsResult.add(this, &AndroidOSPermissionsManager::HandleCheckPermissionsResult);
    listener->OnRequestPermissionsResult.add(this,
                                             &AndroidOSPermissionsManager::HandleRequestPermissionsResult);
    if (IsRunningOnAndroid()) {
        m_EngineJavaClass = ENGINE_PLAYER_CLASS_NAME;
        m_EngineJavaActivity = std::string(ENGINE_PLAYER_CLASS_NAME) + "." + CURRENT_ACTIVITY_FIELD_NAME;
    }
}

AndroidOSPermissionsManager::~AndroidOSPermissionsManager() = default;

void AndroidOSPermissionsManager::CheckPermissions(const std::vector<std::string>& _permissions) {
    CallPlugin(CHECK_PERMISSIONS_NAME, _permissions, OnCheckPermissionsResult);
}

void AndroidOSPermissionsManager::RequestPermissions(const std::vector<std::string>& _permissions) {
    CallPlugin(REQUEST_PERMISSIONS_NAME, _permissions, OnRequestPermissionsResult);
}

void AndroidOSPermissionsManager::CallPlugin(
    const char* method, const std::vector<std::string>& permissions,
    TypedEventHandler<AndroidOSPermissionsEventArgs>& awayFromAndroidEvent) {
    if (IsDisposed()) return;
    if (IsRunningOnAndroid() && m_EngineJavaActivity) {
        // A second call before the answer replaces the handle.
        m_AndroidPermissionsActivity = JAVA_CLASS_NAME;
        platform::services::android().callStatic(
            JAVA_CLASS_NAME, method, {*m_EngineJavaActivity, Join(permissions), EVENT_LISTENER_NAME});
        return;
    }
    std::vector<AndroidPermission> granted;
    granted.reserve(permissions.size());
    for (const std::string& name : permissions) granted.push_back(AndroidPermission{name, true, false});
    AndroidOSPermissionsEventArgs args(std::move(granted));
    std::shared_ptr<AndroidOSPermissionsManager> keep = weak_from_this().lock();
    EventHandlerExtensions::Dispatch(awayFromAndroidEvent, this, args);
}

void AndroidOSPermissionsManager::HandleCheckPermissionsResult(void*,
                                                               const AndroidOSPermissionsEventArgs& args) {
    if (IsDisposed()) return;
    m_AndroidPermissionsActivity.reset();
    std::shared_ptr<AndroidOSPermissionsManager> keep = weak_from_this().lock();
    EventHandlerExtensions::Dispatch(OnCheckPermissionsResult, this, args);
}

void AndroidOSPermissionsManager::HandleRequestPermissionsResult(void*,
                                                                 const AndroidOSPermissionsEventArgs& args) {
    if (IsDisposed()) return;
    m_AndroidPermissionsActivity.reset();
    std::shared_ptr<AndroidOSPermissionsManager> keep = weak_from_this().lock();
    EventHandlerExtensions::Dispatch(OnRequestPermissionsResult, this, args);
}

void AndroidOSPermissionsManager::DisposeSelf() {
    m_EngineJavaActivity.reset();
    m_EngineJavaClass.reset();
    m_AndroidPermissionsActivity.reset();
    if (AndroidOSPermissionEventListener* listener = m_EventListener.get()) {
        listener->OnCheckPermissionsResult.remove(this,
                                                  &AndroidOSPermissionsManager::HandleCheckPermissionsResult);
        listener->OnRequestPermissionsResult.remove(
            this, &AndroidOSPermissionsManager::HandleRequestPermissionsResult);
        listener->Dispose();
    }
    m_EventListener.reset();
    m_EventListenerGO.reset();
    OnCheckPermissionsResult.clear();
    OnRequestPermissionsResult.clear();
    VAbstractDisposable::DisposeSelf();
}

}  // namespace velmo::android::permissions
