#include "player/ads/abstract_internet_feature_manager.hpp"

#include "player/player_host.hpp"

namespace kvo::zeph {

namespace {
bool IsConnected() {
    PlayerHost* app = PlayerHost::Current();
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
