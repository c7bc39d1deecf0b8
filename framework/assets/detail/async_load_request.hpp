#pragma once
// What the asynchronous loaders wait on: built-in assets through the platform's own request, and
// archive assets and object templates through a request of the same timing (done in phase 1 of
// the next frame), plus the per-frame poll that drives a loader on the asset manager's handle.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/event.hpp"
#include "platform/core/resources.hpp"

namespace velmo {

class AssetManager;
class UpdateHandle;

namespace detail {

class AsyncLoadRequest {
public:
    bool isDone() const { return m_Done; }
    float progress() const { return m_Done ? 1.0f : 0.0f; }
    // The loaded asset (asset requests) or null.
    const std::shared_ptr<platform::Asset>& asset() const { return m_Asset; }

    // An asset of an open archive; null when the archive does not list the key or is closed.
    static std::shared_ptr<AsyncLoadRequest> ArchiveAsset(std::shared_ptr<platform::Archive> archive,
                                                          std::string path);
    // An object template: templates are code, so the request only gives the load its timing
    // (instantiating an unknown key then throws).
    static std::shared_ptr<AsyncLoadRequest> Template();

private:
    bool m_Done = false;
    std::shared_ptr<platform::Asset> m_Asset;
};

// The poll of one loader on the asset manager's update handle. The subscription owns the poll
// function (and through it the loader) until Stop.
class LoaderPoll {
public:
    LoaderPoll();
    ~LoaderPoll();
    LoaderPoll(const LoaderPoll&) = delete;
    LoaderPoll& operator=(const LoaderPoll&) = delete;

    // AssetManager::Instance() at construction, as the loaders keep it.
    const std::weak_ptr<AssetManager>& Manager() const { return m_AssetManager; }
    // Subscribes fn to the update handle's per-frame event; false when there is no handle.
    bool Start(std::function<void()> fn);
    void Stop();
    void Forget();

private:
    std::weak_ptr<AssetManager> m_AssetManager;
    std::weak_ptr<UpdateHandle> m_UpdateHandle;
    platform::Event<>::Token m_Token;
};

}  // namespace detail
}  // namespace velmo
