#include <gtest/gtest.h>

#include "platform/codec/codec_error.hpp"
#include "platform/codec/gzip.hpp"

namespace platform::codec {
namespace {

Bytes sample(size_t n) {
    Bytes b(n);
    uint32_t x = 12345;
    for (auto& v : b) {
        x = x * 1103515245u + 12345u;
        v = uint8_t((x >> 16) % 16);  // compressible, not trivial
    }
    return b;
}

TEST(Gzip, RoundTripsAndWritesAGzipHeader) {
    for (size_t n : {size_t(0), size_t(1), size_t(1000), size_t(100000)}) {
        const Bytes data = sample(n);
        const Bytes packed = gzip::compress(data);
        ASSERT_GE(packed.size(), 18u);
        EXPECT_EQ(packed[0], 0x1f);
        EXPECT_EQ(packed[1], 0x8b);
        EXPECT_EQ(gzip::decompress(packed), data) << n;
    }
}

TEST(Gzip, AcceptsZlibStreams) {
    // zlib stream of "hello hello hello".
    const Bytes zlibStream = {0x78, 0x9c, 0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0x57,
                              0xc8, 0x40, 0x90, 0x00, 0x3a, 0x2e, 0x06, 0x7d};
    const Bytes out = gzip::decompress(zlibStream);
    EXPECT_EQ(std::string(out.begin(), out.end()), "hello hello hello");
}

TEST(Gzip, TruncatedCorruptAndOversizedStreamsFail) {
    const Bytes packed = gzip::compress(sample(5000));
    const Bytes cut(packed.begin(), packed.begin() + long(packed.size() / 2));
    const Bytes noTrailer(packed.begin(), packed.end() - 4);
    Bytes corrupt = packed;
    corrupt[corrupt.size() - 6] ^= 0xff;  // the CRC no longer matches
    const Bytes garbage = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const Bytes& bad : {cut, noTrailer, corrupt, garbage}) {
        EXPECT_THROW(gzip::decompress(bad), CodecError);
        EXPECT_FALSE(gzip::tryDecompress(bad).has_value());
    }
    EXPECT_THROW(gzip::decompress(Bytes{}), CodecError);

    const Bytes zeros(1 << 18, 0);
    const Bytes bomb = gzip::compress(zeros);
    EXPECT_THROW(gzip::decompress(bomb, 1000), CodecError);
    EXPECT_EQ(gzip::decompress(bomb, zeros.size()).size(), zeros.size());
    EXPECT_THROW(gzip::decompress(bomb, zeros.size() - 1), CodecError);
}

}  // namespace
}  // namespace platform::codec
