#include "framework/app/v_application.hpp"

#include <algorithm>
#include <memory>

#include "framework/assets/asset_manager.hpp"
#include "framework/assets/asset_mode_vo.hpp"
#include "framework/assets/library_handle.hpp"
#include "framework/project/runtime_path_constants.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"
#include "platform/render/screen.hpp"

namespace velmo {

EventHandler VApplication::OnAppPaused;
EventHandler VApplication::OnAppResumed;
EventHandler VApplication::OnAppGainedFocus;
EventHandler VApplication::OnAppLostFocus;
EventHandler VApplication::OnAppQuitting;

PLATFORM_RESET_HOOK(velmoVApplication) {
    VApplication::OnAppPaused.clear();
    VApplication::OnAppResumed.clear();
    VApplication::OnAppGainedFocus.clear();
    VApplication::OnAppLostFocus.clear();
    VApplication::OnAppQuitting.clear();
}

VApplication::VApplication() = default;

VApplication::~VApplication() = default;

void VApplication::onCreate() {
    InternalInit();
}

void VApplication::InternalInit() {
    m_RequiredLibraries = {project::RuntimePathConstants::LIBRARY_PROCESSED_TEMPLATES};
    platform::markSurvivesSceneSwitch(&object());
    for (const auto& keep : KeepAliveSceneObjects) {
        if (platform::Object* o = keep.get()) platform::markSurvivesSceneSwitch(o);
    }
    platform::log::info("[APP STARTUP] - Internal Init");
    platform::log::info("[APP STARTUP] - Init Asset Manager");
    std::shared_ptr<AssetManager> assetManager = AssetManager::Instance();
    auto assetMode = std::make_shared<AssetModeVO>();
    ConfigureAssetMode(*assetMode);
    assetManager->InitAssetMode(assetMode);
    platform::log::info("[APP STARTUP] - Current Asset Mode is " + assetMode->ToString());
    ConfigureRequiredLibraries(m_RequiredLibraries);
    LibraryHandle* handle = LibraryHandle::Create(object().name(), m_RequiredLibraries);
    m_PersistentLibraryHandle = handle;
    handle->OnLoadIntoMemoryComplete.add(this, &VApplication::HandlePersistentLibrariesLoaded);
    handle->LoadIntoMemory(GlobalAssetLookupMergeRuleEnum::OVERWRITE_EXISTING);
}

void VApplication::ConfigureAssetMode(AssetModeVO& assetMode) {
    const int longerSide = std::max(platform::render::Screen::width(), platform::render::Screen::height());
    if (longerSide < 1440) {
        assetMode.AssetMultiplier = AssetModeVO::DEFAULT_ASSET_MULTIPLIER_1X;
        assetMode.PackageFallbackOrder = AssetModeVO::DEFAULT_PACKAGE_FALLBACK_ORDER_1X;
    } else {
        assetMode.AssetMultiplier = AssetModeVO::DEFAULT_ASSET_MULTIPLIER_2X;
        assetMode.PackageFallbackOrder = AssetModeVO::DEFAULT_PACKAGE_FALLBACK_ORDER_2X;
    }
}

void VApplication::ConfigureRequiredLibraries(std::vector<std::string>&) {}

void VApplication::HandlePersistentLibrariesLoaded(void*, const EventArgs&) {
    if (LibraryHandle* handle = m_PersistentLibraryHandle.get())
        handle->OnLoadIntoMemoryComplete.remove(this, &VApplication::HandlePersistentLibrariesLoaded);
    Init();
}

void VApplication::Init() {
    platform::log::info("[APP STARTUP] - Init");
}

void VApplication::onAppPause(bool paused) {
    EventHandlerExtensions::Dispatch(paused ? OnAppPaused : OnAppResumed, this);
}

void VApplication::onAppFocus(bool focused) {
    EventHandlerExtensions::Dispatch(focused ? OnAppGainedFocus : OnAppLostFocus, this);
}

void VApplication::onAppQuit() {
    EventHandlerExtensions::Dispatch(OnAppQuitting, this);
}

void VApplication::DisposeSelf() {
    if (LibraryHandle* handle = m_PersistentLibraryHandle.get()) {
        handle->OnLoadIntoMemoryComplete.remove(this, &VApplication::HandlePersistentLibrariesLoaded);
        handle->Dispose();
    }
    m_PersistentLibraryHandle.reset();
    // Only an existing manager: disposal may run while the scene is torn down.
    if (AssetManager::HasInstance()) AssetManager::Instance()->Dispose();
    OnAppPaused.clear();
    OnAppResumed.clear();
    OnAppGainedFocus.clear();
    OnAppLostFocus.clear();
    OnAppQuitting.clear();
    VBehaviour::DisposeSelf();
}

}  // namespace velmo
