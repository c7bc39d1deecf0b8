/*
 * Turns the launch settings' key list into library records, gathers them under one library handle
 * and deletes their files through it. The command stays open until the handle reports the deletion
 * done, then disposes the handle and completes. Each way out, including disposal of the command,
 * passes through DisposeHandle.
 */
#include "app/commands/wipe_cached_bundles_command.hpp"

#include <memory>

#include "app/app_data.hpp"
#include "app/zeph_application.hpp"
#include "framework/assets/asset_manager.hpp"
#include "framework/assets/asset_manager_util.hpp"
#include "framework/assets/library_handle.hpp"
#include "platform/base/text.hpp"

namespace kvo::zeph {

WipeCachedBundlesCommand::WipeCachedBundlesCommand() = default;

WipeCachedBundlesCommand::~WipeCachedBundlesCommand() = default;

// For example, " a, ,b," gives "a" and "b": the blank part and the one after the last comma trim
// to nothing. Order is kept and a repeated key is returned twice.
std::vector<std::string> WipeCachedBundlesCommand::ParseLibraryKeys(const std::string& list) {
    std::vector<std::string> keys;
    for (const std::string& part : platform::base::split(list, ',')) {
        std::string key(platform::base::trim(part));
        if (!key.empty()) keys.push_back(std::move(key));
    }
    return keys;
}

void WipeCachedBundlesCommand::ExecuteActual() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<LaunchData> launch = app ? app->AppData()->Launch : nullptr;
    // Missing launch data is treated as an empty list, which ends in the early completion below.
    const std::vector<std::string> keys = ParseLibraryKeys(launch ? launch->CacheClearMainBundles : "");
    velmo::LibraryHandle::LibraryList libraries;
    std::shared_ptr<velmo::AssetManager> manager = velmo::AssetManager::Instance();
    for (const std::string& key : keys) {
        std::shared_ptr<velmo::LibraryVO> library = velmo::AssetManagerUtil::PrimeLibraryVOForDeletion(key);
        libraries.push_back(library);
        manager->AddLibraryVO(library);
    }
    if (libraries.empty()) {
        DisposeHandle();
        CompleteCommand();
        return;
    }
    m_LibraryHandle = velmo::LibraryHandle::Create(LIBRARY_HANDLE_ID, libraries);
    // Subscribed before the deletion starts, so a completion raised during the call still arrives.
    m_LibraryHandle->OnDeleteFromDiskComplete.add(this,
                                                  &WipeCachedBundlesCommand::HandleOnDeleteFromDiskComplete);
    m_LibraryHandle->DeleteFromDisk();
}

void WipeCachedBundlesCommand::HandleOnDeleteFromDiskComplete(void*, const velmo::EventArgs&) {
    // The handle goes first, so whatever CompleteCommand sets off finds none held.
    DisposeHandle();
    CompleteCommand();
}

void WipeCachedBundlesCommand::DisposeHandle() {
    velmo::LibraryHandle* handle = m_LibraryHandle.get();
    // The member is cleared before Dispose runs, so a nested or repeated call finds null and
    // returns.
    m_LibraryHandle.reset();
    if (!handle) return;
    handle->OnDeleteFromDiskComplete.remove(this, &WipeCachedBundlesCommand::HandleOnDeleteFromDiskComplete);
    handle->Dispose();
}

void WipeCachedBundlesCommand::DisposeSelf() {
    DisposeHandle();
    velmo::AbstractCommand::DisposeSelf();
}

}  // namespace kvo::zeph
