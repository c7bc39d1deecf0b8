#pragma once
// The shared life of the four asynchronous loaders: Load starts the request and the poll; each
// frame the poll reports progress (when a progress callback was given) and then, once the request
// is done, finishes. The poll's subscription owns the loader until it has finished; a loader is
// never cancelled.
#include <functional>
#include <memory>
#include <string>

#include "framework/assets/asset_manager_util.hpp"
#include "framework/assets/detail/async_load_request.hpp"
#include "framework/assets/i_async_asset_loader.hpp"
#include "framework/core/v_abstract_disposable.hpp"

namespace velmo::detail {

// Removes "_VProc" and "(Clone)" from a loaded asset's name, for asset types that have a name.
template <typename T>
void SanitizeLoadedAssetName(const std::shared_ptr<T>& asset) {
    if constexpr (requires(T & a) { a.setName(std::string(a.name())); }) {
        if (asset)
            asset->setName(AssetManagerUtil::SanitizeLoadedSceneObjectName(std::string(asset->name())));
    }
}

class AsyncLoaderBase : public VAbstractDisposable,
                        public IAsyncAssetLoader,
                        public std::enable_shared_from_this<AsyncLoaderBase> {
public:
    using ProgressCallback = std::function<void(float)>;

    // Loaders are held by std::shared_ptr (std::make_shared).
    void Load() final;

protected:
    explicit AsyncLoaderBase(ProgressCallback progressCallback);

    virtual void StartRequest() = 0;
    virtual bool IsRequestDone() const = 0;
    virtual float RequestProgress() const = 0;
    // Takes the result, calls the completion callback and disposes the loader.
    virtual void Finish() = 0;
    void DisposeSelf() override;

    const std::weak_ptr<AssetManager>& AssetManagerRef() const { return m_Poll.Manager(); }

    ProgressCallback m_ProgressCallback;

private:
    void Poll();

    LoaderPoll m_Poll;
    bool m_IsLoading = false;
};

}  // namespace velmo::detail
