#pragma once
// The transfer of one archive from its server address, for a package handle.
#include <functional>
#include <memory>
#include <string>

#include "framework/assets/detail/archive_cache.hpp"

namespace velmo::detail {

class ArchiveDownload {
public:
    // The bytes on success, the reason on failure.
    struct Result {
        bool success = false;
        ArchiveBytes bytes;
        std::string errorReason;
    };
    using Progress = std::function<void(float)>;
    using Complete = std::function<void(const Result&)>;

    virtual ~ArchiveDownload() = default;
    // Starts at once; progress and the result arrive on the main thread in later frames.
    static std::shared_ptr<ArchiveDownload> Start(const std::string& url, Progress progress,
                                                  Complete complete);
    // Abandons the transfer; no result arrives afterwards.
    virtual void Cancel() = 0;
};

}  // namespace velmo::detail
