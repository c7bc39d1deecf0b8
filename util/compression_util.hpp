#pragma once
// gzip of byte arrays (one member, the default level). Apart from the framework's class of the
// same name.
#include "platform/codec/bytes.hpp"

namespace kvo::zeph {

class CompressionUtil {
public:
    CompressionUtil() = delete;

    static platform::codec::Bytes CompressBytes(platform::codec::ByteView rawBytes);
    // The data of the gzip stream. Data that is not gzip throws platform::codec::CodecError.
    static platform::codec::Bytes DecompressBytes(platform::codec::ByteView zippedBytes);
};

}  // namespace kvo::zeph
