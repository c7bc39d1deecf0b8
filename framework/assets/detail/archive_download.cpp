// TEMPORARY stand-in until the framework's download command exists.
#include "framework/assets/detail/archive_download.hpp"

#include "platform/core/engine.hpp"

namespace velmo::detail {

namespace {
class PendingDownload : public ArchiveDownload {
public:
    void Cancel() override { cancelled = true; }
    bool cancelled = false;
};
}  // namespace

std::shared_ptr<ArchiveDownload> ArchiveDownload::Start(const std::string& url, Progress, Complete complete) {
    auto download = std::make_shared<PendingDownload>();
    std::weak_ptr<PendingDownload> weak = download;
    platform::dispatcher().postAfterFrames(1, [weak, url, complete] {
        auto d = weak.lock();
        if (!d || d->cancelled) return;
        complete(Result{false, nullptr, "no download service for " + url});
    });
    return download;
}

}  // namespace velmo::detail
