#include "framework/assets/detail/async_load_request.hpp"

#include "framework/assets/asset_manager.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/engine.hpp"

namespace velmo::detail {

std::shared_ptr<AsyncLoadRequest> AsyncLoadRequest::ArchiveAsset(std::shared_ptr<platform::Archive> archive,
                                                                 std::string path) {
    auto request = std::make_shared<AsyncLoadRequest>();
    std::weak_ptr<AsyncLoadRequest> weak = request;
    platform::dispatcher().postAfterFrames(1, [weak, archive = std::move(archive), path = std::move(path)] {
        auto r = weak.lock();
        if (!r) return;
        if (archive) r->m_Asset = archive->load(path);
        r->m_Done = true;
    });
    return request;
}

std::shared_ptr<AsyncLoadRequest> AsyncLoadRequest::Template() {
    auto request = std::make_shared<AsyncLoadRequest>();
    std::weak_ptr<AsyncLoadRequest> weak = request;
    platform::dispatcher().postAfterFrames(1, [weak] {
        if (auto r = weak.lock()) r->m_Done = true;
    });
    return request;
}

LoaderPoll::LoaderPoll() : m_AssetManager(AssetManager::Instance()) {}

LoaderPoll::~LoaderPoll() {
    Stop();
}

bool LoaderPoll::Start(std::function<void()> fn) {
    Stop();
    auto manager = m_AssetManager.lock();
    std::shared_ptr<UpdateHandle> handle = manager ? manager->UpdateHandle() : nullptr;
    if (!handle) return false;
    m_UpdateHandle = handle;
    m_Token = handle->OnUpdate.add(std::move(fn));
    return true;
}

void LoaderPoll::Stop() {
    if (auto handle = m_UpdateHandle.lock()) handle->OnUpdate.remove(m_Token);
    m_UpdateHandle.reset();
    m_Token = {};
}

void LoaderPoll::Forget() {
    Stop();
    m_AssetManager.reset();
}

}  // namespace velmo::detail
