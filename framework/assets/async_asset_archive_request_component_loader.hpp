#pragma once
// Loads an object template listed by a package's open archive asynchronously, then returns a
// renamed copy's component of type T (null when the archive does not list it or the copy has none).
#include <functional>
#include <memory>

#include "framework/assets/asset_vo.hpp"
#include "framework/assets/detail/asset_sources.hpp"
#include "framework/assets/detail/async_loader_base.hpp"
#include "platform/core/resources.hpp"

namespace velmo {

template <typename T>
class AsyncAssetArchiveRequestComponentLoader : public detail::AsyncLoaderBase {
public:
    using CompleteCallback = std::function<void(T*)>;

    AsyncAssetArchiveRequestComponentLoader(std::shared_ptr<AssetVO> assetVO,
                                            std::shared_ptr<platform::Archive> assetArchive,
                                            CompleteCallback completeCallback,
                                            ProgressCallback progressCallback = {})
        : AsyncLoaderBase(std::move(progressCallback)),
          m_AssetVO(std::move(assetVO)),
          m_CompleteCallback(std::move(completeCallback)),
          m_AssetArchive(std::move(assetArchive)) {}

protected:
    void StartRequest() override { m_AssetArchiveRequest = detail::AsyncLoadRequest::Template(); }
    bool IsRequestDone() const override { return m_AssetArchiveRequest && m_AssetArchiveRequest->isDone(); }
    float RequestProgress() const override {
        return m_AssetArchiveRequest ? m_AssetArchiveRequest->progress() : 0.0f;
    }
    void Finish() override {
        platform::Object* copy = detail::InstantiateTemplate(*m_AssetVO, m_AssetArchive, true);
        m_Component = dynamic_cast<T*>(detail::TakeComponent(
            copy, [](platform::Object& o) -> platform::Component* { return o.get<T>(); }));
        if (m_CompleteCallback) m_CompleteCallback(m_Component);
        Dispose();
    }
    void DisposeSelf() override {
        m_AssetVO.reset();
        m_AssetArchiveRequest.reset();
        m_CompleteCallback = {};
        m_AssetArchive.reset();
        m_Component = nullptr;
        AsyncLoaderBase::DisposeSelf();
    }

private:
    std::shared_ptr<AssetVO> m_AssetVO;
    std::shared_ptr<detail::AsyncLoadRequest> m_AssetArchiveRequest;
    CompleteCallback m_CompleteCallback;
    std::shared_ptr<platform::Archive> m_AssetArchive;
    T* m_Component = nullptr;
};

}  // namespace velmo
