#pragma once
// gzip compression and decompression (zlib behind the scenes).
#include <cstddef>
#include <optional>

#include "platform/codec/bytes.hpp"

namespace platform::codec::gzip {

inline constexpr size_t kDefaultMaxOutput = size_t(256) << 20;  // 256 MiB

// A gzip stream (header and CRC trailer) at the default compression level.
Bytes compress(ByteView data);

// Accepts a gzip or a zlib stream (detected from its header). Throws CodecError on corrupt or
// truncated data, and when the output would exceed maxOutput bytes. Bytes after the end of the
// stream are ignored.
Bytes decompress(ByteView data, size_t maxOutput = kDefaultMaxOutput);

// As decompress, without throwing: empty when the data does not decompress.
std::optional<Bytes> tryDecompress(ByteView data, size_t maxOutput = kDefaultMaxOutput);

}  // namespace platform::codec::gzip
