#include "platform/codec/gzip.hpp"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/codec/codec_error.hpp"

namespace platform::codec::gzip {
namespace {

constexpr int kGzipWindow = 15 + 16;    // gzip wrapper
constexpr int kDetectWindow = 15 + 32;  // gzip or zlib, from the header
constexpr size_t kChunk = 64 * 1024;

// Feeds at most UINT_MAX bytes per call, so inputs of any size work.
void setInput(z_stream& zs, const uint8_t*& next, size_t& left) {
    const auto n = static_cast<uInt>(std::min<size_t>(left, UINT_MAX));
    zs.next_in = const_cast<Bytef*>(next);
    zs.avail_in = n;
    next += n;
    left -= n;
}

}  // namespace

Bytes compress(ByteView data) {
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw CodecError("gzip: cannot start compression");
    }
    Bytes out(deflateBound(&zs, uLong(std::min<size_t>(data.size(), ULONG_MAX))) + 32);
    const uint8_t* next = data.data();
    size_t left = data.size();
    size_t produced = 0;
    int rc = Z_OK;
    do {
        if (zs.avail_in == 0 && left > 0) setInput(zs, next, left);
        if (produced == out.size()) out.resize(out.size() * 2);
        zs.next_out = out.data() + produced;
        zs.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - produced, UINT_MAX));
        const uInt before = zs.avail_out;
        rc = deflate(&zs, left == 0 && zs.avail_in == 0 ? Z_FINISH : Z_NO_FLUSH);
        produced += before - zs.avail_out;
    } while (rc == Z_OK || rc == Z_BUF_ERROR);
    deflateEnd(&zs);
    if (rc != Z_STREAM_END) throw CodecError("gzip: compression failed");
    out.resize(produced);
    return out;
}

Bytes decompress(ByteView data, size_t maxOutput) {
    z_stream zs{};
    if (inflateInit2(&zs, kDetectWindow) != Z_OK) throw CodecError("gzip: cannot start decompression");
    Bytes out;
    const uint8_t* next = data.data();
    size_t left = data.size();
    std::string error;
    for (;;) {
        if (zs.avail_in == 0 && left > 0) setInput(zs, next, left);
        if (out.size() - zs.total_out == 0 || out.empty()) {
            // Grow in chunks, never beyond the limit (+1 to detect overflow).
            const size_t used = out.size();
            const size_t cap = maxOutput == SIZE_MAX ? SIZE_MAX : maxOutput + 1;
            if (used >= cap) {
                error = "gzip: output exceeds the limit of " + std::to_string(maxOutput) + " bytes";
                break;
            }
            out.resize(std::min(cap, used + std::max(kChunk, used / 2)));
        }
        const size_t produced = zs.total_out;
        zs.next_out = out.data() + produced;
        zs.avail_out = static_cast<uInt>(std::min<size_t>(out.size() - produced, UINT_MAX));
        const int rc = inflate(&zs, Z_NO_FLUSH);
        if (rc == Z_STREAM_END) break;
        if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR) {
            error = std::string("gzip: corrupt data") + (zs.msg ? std::string(" (") + zs.msg + ")" : "");
            break;
        }
        if (rc == Z_MEM_ERROR) {
            error = "gzip: out of memory";
            break;
        }
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && left == 0) {
            error = "gzip: truncated stream";
            break;
        }
    }
    const size_t total = zs.total_out;
    inflateEnd(&zs);
    if (!error.empty()) throw CodecError(error);
    if (total > maxOutput)
        throw CodecError("gzip: output exceeds the limit of " + std::to_string(maxOutput) + " bytes");
    out.resize(total);
    return out;
}

std::optional<Bytes> tryDecompress(ByteView data, size_t maxOutput) {
    try {
        return decompress(data, maxOutput);
    } catch (const CodecError&) {
        return std::nullopt;
    }
}

}  // namespace platform::codec::gzip
