#include "framework/util/compression_util.hpp"

#include "platform/codec/gzip.hpp"

namespace velmo::util {

platform::codec::Bytes CompressionUtil::Compress(std::string_view str) {
    return platform::codec::gzip::compress(platform::codec::asBytes(str));
}

platform::codec::Bytes CompressionUtil::Compress(platform::codec::ByteView bytes) {
    return platform::codec::gzip::compress(bytes);
}

platform::codec::Bytes CompressionUtil::UncompressToBytes(platform::codec::ByteView bytes) {
    return platform::codec::gzip::decompress(bytes);
}

std::string CompressionUtil::UncompressToString(platform::codec::ByteView bytes) {
    const platform::codec::Bytes plain = UncompressToBytes(bytes);
    return std::string(platform::codec::asText(plain));
}

}  // namespace velmo::util
