#include "player/ads/abstract_internet_feature_manager.hpp"

#include "app/zeph_application.hpp"

namespace kvo::zeph {

namespace {
bool IsConnected() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    return app && app->IsConnectedToNetwork;
}
}  // namespace

void AbstractInternetFeatureManager::Init() {
    if (!IsConnected() || m_IsInitializing || m_IsInitialized) return;
    m_IsInitializing = true;
    InternalInit();
}

void AbstractInternetFeatureManager::CompleteInit() {
    m_IsInitializing = false;
    m_IsInitialized = true;
    velmo::EventHandlerExtensions::Dispatch(OnInitializeComplete, this);
}

bool AbstractInternetFeatureManager::IsAvailable() const {
    return IsConnected() && m_IsInitialized;
}

void AbstractInternetFeatureManager::DisposeSelf() {
    OnInitializeComplete.clear();
    velmo::VAbstractDisposable::DisposeSelf();
}

}  // namespace kvo::zeph
