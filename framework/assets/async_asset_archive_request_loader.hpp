#pragma once
// Loads an asset of type T from a package's open archive asynchronously.
#include <functional>
#include <memory>

#include "framework/assets/asset_vo.hpp"
#include "framework/assets/detail/async_loader_base.hpp"
#include "platform/core/resources.hpp"

namespace velmo {

template <typename T>
class AsyncAssetArchiveRequestLoader : public detail::AsyncLoaderBase {
public:
    using CompleteCallback = std::function<void(std::shared_ptr<T>)>;

    AsyncAssetArchiveRequestLoader(std::shared_ptr<AssetVO> assetVO,
                                   std::shared_ptr<platform::Archive> assetArchive,
                                   CompleteCallback completeCallback, ProgressCallback progressCallback = {})
        : AsyncLoaderBase(std::move(progressCallback)),
          m_AssetVO(std::move(assetVO)),
          m_CompleteCallback(std::move(completeCallback)),
          m_AssetArchive(std::move(assetArchive)) {}

protected:
    void StartRequest() override {
        m_AssetArchiveRequest =
            detail::AsyncLoadRequest::ArchiveAsset(m_AssetArchive, m_AssetVO->RelativePath);
    }
    bool IsRequestDone() const override { return m_AssetArchiveRequest && m_AssetArchiveRequest->isDone(); }
    float RequestProgress() const override {
        return m_AssetArchiveRequest ? m_AssetArchiveRequest->progress() : 0.0f;
    }
    void Finish() override {
        m_Asset = std::dynamic_pointer_cast<T>(m_AssetArchiveRequest->asset());
        detail::SanitizeLoadedAssetName(m_Asset);
        if (m_CompleteCallback) m_CompleteCallback(m_Asset);
        Dispose();
    }
    void DisposeSelf() override {
        m_AssetVO.reset();
        m_AssetArchiveRequest.reset();
        m_CompleteCallback = {};
        m_AssetArchive.reset();
        m_Asset.reset();
        AsyncLoaderBase::DisposeSelf();
    }

private:
    std::shared_ptr<AssetVO> m_AssetVO;
    std::shared_ptr<detail::AsyncLoadRequest> m_AssetArchiveRequest;
    CompleteCallback m_CompleteCallback;
    std::shared_ptr<platform::Archive> m_AssetArchive;
    std::shared_ptr<T> m_Asset;
};

}  // namespace velmo
