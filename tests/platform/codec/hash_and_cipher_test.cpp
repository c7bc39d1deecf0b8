#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/codec/crypto.hpp"
#include "platform/codec/xxh64.hpp"

namespace platform::codec {
namespace {

Bytes hex(std::string_view text) {
    Bytes out;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(uint8_t(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
    return out;
}

TEST(Xxh64, KnownDigestsAndDecimalText) {
    EXPECT_EQ(xxh64({}), 17241709254077376921ull);
    EXPECT_EQ(toDecimal(xxh64({})), "17241709254077376921");
    EXPECT_EQ(xxh64(asBytes("abc")), 0x44bc2cf5ad770999ull);
    EXPECT_EQ(xxh64(asBytes("abc"), 1), 0xbea9ca8199328908ull);
    EXPECT_EQ(toDecimal(0), "0");
    EXPECT_EQ(toDecimal(42), "42");
}

TEST(Xxh64, StreamingEqualsOneShot) {
    Bytes data(1000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7 + 3);
    for (size_t piece : {size_t(1), size_t(3), size_t(31), size_t(32), size_t(999)}) {
        Xxh64Stream stream(5);
        for (size_t at = 0; at < data.size(); at += piece) {
            stream.update(ByteView(data).subspan(at, std::min(piece, data.size() - at)));
        }
        EXPECT_EQ(stream.digest(), xxh64(data, 5)) << piece;
    }
    Xxh64Stream empty;
    EXPECT_EQ(empty.digest(), xxh64({}));
}

TEST(Aes, CbcKnownAnswersWithoutPadding) {
    // NIST SP 800-38A, F.2.1 and F.2.5.
    const Bytes iv = hex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain =
        hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
            "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const struct {
        const char* key;
        const char* cipher;
    } vectors[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c",
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(crypto::aesCbcEncrypt(hex(v.key), iv, plain), hex(v.cipher));
        EXPECT_EQ(crypto::aesCbcDecrypt(hex(v.key), iv, hex(v.cipher)), plain);
    }
    EXPECT_TRUE(crypto::aesCbcEncrypt(hex(vectors[0].key), iv, {}).empty());
}

TEST(Aes, RejectsBadLengths) {
    const Bytes key(16), iv(16), block(16);
    EXPECT_THROW(crypto::aesCbcEncrypt(Bytes(15), iv, block), std::invalid_argument);
    EXPECT_THROW(crypto::aesCbcEncrypt(Bytes(20), iv, block), std::invalid_argument);
    EXPECT_THROW(crypto::aesCbcEncrypt(key, Bytes(8), block), std::invalid_argument);
    EXPECT_THROW(crypto::aesCbcEncrypt(key, iv, Bytes(17)), std::invalid_argument);
    EXPECT_THROW(crypto::aesCbcDecrypt(key, iv, Bytes(5)), std::invalid_argument);
    EXPECT_NO_THROW(crypto::aesCbcEncrypt(Bytes(24), iv, block));
}

TEST(Pbkdf2, HmacSha1Rfc6070Vectors) {
    const struct {
        std::string password, salt;
        int iterations;
        const char* key;
    } vectors[] = {
        {"password", "salt", 1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& v : vectors) {
        const Bytes expected = hex(v.key);
        EXPECT_EQ(crypto::pbkdf2HmacSha1(asBytes(v.password), asBytes(v.salt), v.iterations, expected.size()),
                  expected);
    }
    EXPECT_THROW(crypto::pbkdf2HmacSha1(asBytes("p"), asBytes("s"), 0, 16), std::invalid_argument);
}

TEST(RandomBytes, ComeFromTheInstalledSource) {
    uint8_t counter = 0;
    const crypto::RandomSource previous = crypto::setRandomSource([&counter](uint8_t* out, size_t n) {
        for (size_t i = 0; i < n; ++i) out[i] = counter++;
    });
    EXPECT_EQ(crypto::randomBytes(4), (Bytes{0, 1, 2, 3}));
    EXPECT_EQ(crypto::randomBytes(2), (Bytes{4, 5}));
    crypto::setRandomSource(previous);
    const Bytes a = crypto::randomBytes(32), b = crypto::randomBytes(32);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    EXPECT_EQ(counter, 6);
    EXPECT_TRUE(crypto::randomBytes(0).empty());
}

}  // namespace
}  // namespace platform::codec
