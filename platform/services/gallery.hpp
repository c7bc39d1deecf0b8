#pragma once
// The photo gallery picker. By default it returns a small test image it writes under
// dataRoot + "/gallery"; the control sets the next path or a cancel.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/task.hpp"
#include "platform/services/detail/service_core.hpp"

namespace platform::services {

class Gallery {
public:
    Gallery(ServicesSystem& system, std::string folder);

    // The chosen file's path, or nothing when the player cancels.
    Task<std::optional<std::string>> pickImage(const std::string& title, const std::string& mimeType);
    // The built-in test image (a 64 x 48 PNG), written on first use.
    std::string testImagePath();

private:
    friend class GalleryControl;

    detail::ServiceCore core_;
    std::string folder_;
    // Queued answers: a path, or nothing for a cancel.
    std::vector<std::optional<std::string>> next_;
};

}  // namespace platform::services
