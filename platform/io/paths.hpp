#pragma once
// The device folders below the engine's data root. Each folder is created on its first use.
#include <mutex>
#include <string>

namespace platform::io {

class Paths {
public:
    // A trailing separator of dataRoot is dropped.
    explicit Paths(std::string dataRoot);

    const std::string& dataRoot() const { return root_; }
    // dataRoot + "/persistent", no trailing separator.
    std::string persistentData() const;
    // dataRoot + "/cache".
    std::string temporaryCache() const;
    // dataRoot + "/app".
    std::string appData() const;

private:
    std::string ensure(const std::string& path, bool& created) const;

    std::string root_;
    std::string persistent_, cache_, app_;
    mutable std::mutex mutex_;
    mutable bool persistentMade_ = false, cacheMade_ = false, appMade_ = false;
};

// The current engine's paths.
Paths& paths();

}  // namespace platform::io
