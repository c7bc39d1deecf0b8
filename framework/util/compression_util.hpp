#pragma once
// gzip of texts and bytes at the default level.
#include <string>
#include <string_view>

#include "platform/codec/bytes.hpp"

namespace velmo::util {

class CompressionUtil {
public:
    CompressionUtil() = delete;

    // The UTF-8 bytes of the text, compressed.
    static platform::codec::Bytes Compress(std::string_view str);
    static platform::codec::Bytes Compress(platform::codec::ByteView bytes);
    // Corrupt or truncated data throws platform::codec::CodecError.
    static platform::codec::Bytes UncompressToBytes(platform::codec::ByteView bytes);
    static std::string UncompressToString(platform::codec::ByteView bytes);
};

}  // namespace velmo::util
