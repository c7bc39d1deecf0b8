#pragma once
// XXH64 digests (seed 0) as text: the unsigned value in decimal digits, without sign, leading
// zeros or separators. Decimal, whatever the name says: cache manifests and library records
// compare these texts as they are.
#include <string>

#include "platform/codec/bytes.hpp"

namespace velmo::security {

class xxHashUtil {
public:
    // The digest of all the bytes.
    static std::string xxHashToHexString(platform::codec::ByteView bytes);
    // The digest of the whole file, read in chunks; the file is closed again whatever happens.
    // A file that cannot be opened or read throws std::runtime_error with the file system's text.
    static std::string xxHashToHexString(const std::string& filePath);

    xxHashUtil() = delete;
};

}  // namespace velmo::security
