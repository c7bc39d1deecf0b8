#include "framework/security/xx_hash_util.hpp"

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/codec/xxh64.hpp"
#include "platform/io/file_system.hpp"

namespace velmo::security {

std::string xxHashUtil::xxHashToHexString(platform::codec::ByteView bytes) {
    return platform::codec::toDecimal(platform::codec::xxh64(bytes, 0));
}

std::string xxHashUtil::xxHashToHexString(const std::string& filePath) {
    platform::Result<platform::io::FileReader> opened = platform::io::files().openRead(filePath);
    if (!opened) throw std::runtime_error(opened.error().message);
    platform::io::FileReader reader = std::move(opened).value();
    platform::codec::Xxh64Stream hash(0);
    std::vector<uint8_t> chunk(64 * 1024);
    for (;;) {
        platform::Result<size_t> read = reader.read(chunk);
        if (!read) throw std::runtime_error(read.error().message);
        if (read.value() == 0) break;
        hash.update(platform::codec::ByteView(chunk.data(), read.value()));
    }
    return platform::codec::toDecimal(hash.digest());
}

}  // namespace velmo::security
