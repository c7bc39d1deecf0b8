#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/security/aes_service_provider.hpp"
#include "framework/security/xx_hash_util.hpp"
#include "platform/codec/base64.hpp"
#include "platform/io/file_system.hpp"
#include "platform/io/paths.hpp"
#include "platform/testkit/engine_test.hpp"

using velmo::security::xxHashUtil;
using velmo::security::crypto::AESServiceProvider;
namespace codec = platform::codec;

namespace {

class HashAndCipherTest : public platform::testkit::EngineTest {
protected:
    const codec::Bytes key16 = codec::Bytes(16, 0x2a);
    std::string Key16Text() const { return codec::base64::encode(key16); }
};

TEST_F(HashAndCipherTest, HashTextIsTheDecimalDigest) {
    // Published XXH64 values with seed 0.
    EXPECT_EQ(xxHashUtil::xxHashToHexString(codec::ByteView()),
              "17241709254077376921");  // 0xEF46DB3751D8E999
    EXPECT_EQ(xxHashUtil::xxHashToHexString(codec::asBytes("a")),
              "15154266338359012955");  // 0xD24EC4F1A98C6E5B

    const std::string path = platform::io::paths().persistentData() + "/hash_me.bin";
    ASSERT_TRUE(platform::io::files().writeAllText(path, "a").ok());
    EXPECT_EQ(xxHashUtil::xxHashToHexString(path), "15154266338359012955");
    EXPECT_THROW(xxHashUtil::xxHashToHexString(path + ".missing"), std::runtime_error);
}

TEST_F(HashAndCipherTest, TextRoundTripWithAFreshVectorEachTime) {
    const std::string plain = "Grüße, runner!";
    const std::string a = AESServiceProvider::Encrypt(plain, Key16Text());
    const std::string b = AESServiceProvider::Encrypt(plain, Key16Text());
    EXPECT_NE(a, b);
    EXPECT_EQ(AESServiceProvider::Decrypt(a, Key16Text()), plain);
    EXPECT_EQ(AESServiceProvider::Decrypt(b, Key16Text()), plain);

    for (size_t keySize : {24u, 32u}) {
        const std::string key = codec::base64::encode(codec::Bytes(keySize, 7));
        EXPECT_EQ(AESServiceProvider::Decrypt(AESServiceProvider::Encrypt(plain, key), key), plain);
    }
}

TEST_F(HashAndCipherTest, BlockSizesAndZeroFill) {
    const struct {
        size_t plain;
        size_t cipher;
    } sizes[] = {{0, 16}, {1, 32}, {16, 32}, {17, 48}, {32, 48}};
    for (const auto& s : sizes) {
        EXPECT_EQ(AESServiceProvider::Encrypt(codec::Bytes(s.plain, 'x'), key16).size(), s.cipher) << s.plain;
    }
    // Trailing zero bytes of the plain bytes are taken for fill and removed.
    const codec::Bytes withZeros{1, 0, 2, 0, 0};
    EXPECT_EQ(AESServiceProvider::Decrypt(AESServiceProvider::Encrypt(withZeros, key16), key16),
              (codec::Bytes{1, 0, 2}));
    EXPECT_TRUE(
        AESServiceProvider::Decrypt(AESServiceProvider::Encrypt(codec::Bytes(5, 0), key16), key16).empty());
}

TEST_F(HashAndCipherTest, FailuresReachTheCaller) {
    const codec::Bytes cipher = AESServiceProvider::Encrypt(codec::asBytes("payload"), key16);
    EXPECT_THROW(AESServiceProvider::Encrypt(codec::asBytes("x"), codec::Bytes(15, 1)),
                 std::invalid_argument);
    EXPECT_THROW(AESServiceProvider::Decrypt(codec::ByteView(cipher).first(15), key16),
                 std::invalid_argument);
    EXPECT_THROW(AESServiceProvider::Decrypt(codec::ByteView(cipher).first(20), key16),
                 std::invalid_argument);
    EXPECT_THROW(AESServiceProvider::Decrypt("not base64!", Key16Text()), std::invalid_argument);
    EXPECT_THROW(AESServiceProvider::Encrypt("x", "***"), std::invalid_argument);

    // A wrong key is not detected: the text form gives other text, made valid UTF-8.
    const std::string wrongKey = codec::base64::encode(codec::Bytes(16, 0x11));
    const std::string garbled =
        AESServiceProvider::Decrypt(AESServiceProvider::Encrypt("secret", Key16Text()), wrongKey);
    EXPECT_NE(garbled, "secret");
    EXPECT_TRUE(logs().all().empty());
}

TEST_F(HashAndCipherTest, HashKeyIsPbkdf2HmacSha1With1000Rounds) {
    // "password", "salt", 1000 rounds, from an independent PBKDF2-HMAC-SHA1.
    const codec::Bytes key = AESServiceProvider::GetHashKey("password", "salt");
    const codec::Bytes expected{0x6e, 0x88, 0xbe, 0x8b, 0xad, 0x7e, 0xae, 0x9d,
                                0x9e, 0x10, 0xaa, 0x06, 0x12, 0x24, 0x03, 0x4f};
    EXPECT_EQ(key, expected);
    const std::string keyText = codec::base64::encode(key);
    EXPECT_EQ(AESServiceProvider::Decrypt(AESServiceProvider::Encrypt("derived", keyText), keyText),
              "derived");
}

}  // namespace
