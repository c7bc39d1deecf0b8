// The stand-in services' state files: the store ledger and the cloud back end read any bytes
// without throwing, and set unusable ones aside.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/io/file_system.hpp"
#include "platform/services/detail/cloud_backend.hpp"
#include "platform/services/detail/order_ledger.hpp"

namespace {

std::string folder() {
    static const std::string path = [] {
        auto p =
            std::filesystem::temp_directory_path() / ("zeph-fuzz-services-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p.string();
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::io::FileSystem files;
    const std::string root = folder();
    std::filesystem::remove_all(root);
    const platform::io::ByteView bytes(data, size);
    if (!files.writeAllBytes(root + "/orders.json", bytes)) return 0;
    if (!files.writeAllBytes(root + "/players.json", bytes)) return 0;
    platform::services::detail::OrderLedger ledger(files, root + "/orders.json");
    (void)ledger.hasPending("product");
    platform::services::detail::CloudBackend backend(files, root);
    (void)backend.playerExists("player");
    (void)backend.playerWithIdentity("user");
    (void)backend.load("player", {}, true);
    return 0;
}
