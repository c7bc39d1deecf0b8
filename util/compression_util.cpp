#include "util/compression_util.hpp"

#include "platform/codec/codec_error.hpp"
#include "platform/codec/gzip.hpp"

namespace kvo::zeph {

platform::codec::Bytes CompressionUtil::CompressBytes(platform::codec::ByteView rawBytes) {
    return platform::codec::gzip::compress(rawBytes);
}

platform::codec::Bytes CompressionUtil::DecompressBytes(platform::codec::ByteView zippedBytes) {
    // Only gzip: the platform reader would also take a zlib stream.
    if (zippedBytes.size() < 2 || zippedBytes[0] != 0x1f || zippedBytes[1] != 0x8b)
        throw platform::codec::CodecError("The data is not a gzip stream");
    return platform::codec::gzip::decompress(zippedBytes);
}

}  // namespace kvo::zeph
