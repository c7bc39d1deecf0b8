#include "platform/io/paths.hpp"

#include <filesystem>
#include <system_error>

#include "platform/core/log.hpp"

namespace platform::io {

namespace {
std::string trimmed(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}
}  // namespace

Paths::Paths(std::string dataRoot)
    : root_(trimmed(std::move(dataRoot))),
      persistent_(root_ + "/persistent"),
      cache_(root_ + "/cache"),
      app_(root_ + "/app") {}

std::string Paths::ensure(const std::string& path, bool& created) const {
    std::lock_guard lock(mutex_);
    if (!created) {
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (ec) {
            log::warning("[Platform IO] - Could not create the folder " + path + ": " + ec.message());
        } else {
            created = true;
        }
    }
    return path;
}

std::string Paths::persistentData() const {
    return ensure(persistent_, persistentMade_);
}
std::string Paths::temporaryCache() const {
    return ensure(cache_, cacheMade_);
}
std::string Paths::appData() const {
    return ensure(app_, appMade_);
}

}  // namespace platform::io
