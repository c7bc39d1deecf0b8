#pragma once
// Loads an asset of type T from the built-in resources asynchronously.
#include <functional>
#include <memory>

#include "framework/assets/asset_vo.hpp"
#include "framework/assets/detail/async_loader_base.hpp"
#include "platform/core/resources.hpp"

namespace velmo {

template <typename T>
class AsyncResourceRequestLoader : public detail::AsyncLoaderBase {
public:
    using CompleteCallback = std::function<void(std::shared_ptr<T>)>;

    AsyncResourceRequestLoader(std::shared_ptr<AssetVO> assetVO, CompleteCallback completeCallback,
                               ProgressCallback progressCallback = {})
        : AsyncLoaderBase(std::move(progressCallback)),
          m_AssetVO(std::move(assetVO)),
          m_CompleteCallback(std::move(completeCallback)) {}

protected:
    void StartRequest() override {
        m_ResourceRequest = platform::resources().loadAsync(m_AssetVO->RelativePath);
    }
    bool IsRequestDone() const override { return m_ResourceRequest && m_ResourceRequest->isDone(); }
    float RequestProgress() const override {
        return m_ResourceRequest ? m_ResourceRequest->progress() : 0.0f;
    }
    void Finish() override {
        m_Asset = m_ResourceRequest->template assetAs<T>();
        detail::SanitizeLoadedAssetName(m_Asset);
        if (m_CompleteCallback) m_CompleteCallback(m_Asset);
        Dispose();
    }
    void DisposeSelf() override {
        m_AssetVO.reset();
        m_ResourceRequest.reset();
        m_CompleteCallback = {};
        m_Asset.reset();
        AsyncLoaderBase::DisposeSelf();
    }

private:
    std::shared_ptr<AssetVO> m_AssetVO;
    std::shared_ptr<platform::ResourceRequest> m_ResourceRequest;
    CompleteCallback m_CompleteCallback;
    std::shared_ptr<T> m_Asset;
};

}  // namespace velmo
