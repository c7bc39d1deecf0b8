#include <gtest/gtest.h>

#include "platform/codec/base64.hpp"
#include "platform/codec/uri_escape.hpp"

namespace platform::codec {
namespace {

TEST(Base64, Rfc4648Vectors) {
    const struct {
        const char* plain;
        const char* encoded;
    } vectors[] = {{"", ""},
                   {"f", "Zg=="},
                   {"fo", "Zm8="},
                   {"foo", "Zm9v"},
                   {"foob", "Zm9vYg=="},
                   {"fooba", "Zm9vYmE="},
                   {"foobar", "Zm9vYmFy"}};
    for (const auto& v : vectors) {
        EXPECT_EQ(base64::encode(asBytes(v.plain)), v.encoded);
        const auto back = base64::decode(v.encoded);
        ASSERT_TRUE(back.has_value()) << v.encoded;
        EXPECT_EQ(asText(*back), v.plain);
    }
    const Bytes all = [] {
        Bytes b(256);
        for (int i = 0; i < 256; ++i) b[size_t(i)] = uint8_t(i);
        return b;
    }();
    EXPECT_EQ(base64::decode(base64::encode(all)), all);
}

TEST(Base64, RejectsMalformedText) {
    for (const char* bad : {"Zg=", "Zg", "Z===", "====", "Zm9v!A==", "Zg==Zg==", "Zm 9v", "Zm9\n", "Z=g="}) {
        EXPECT_FALSE(base64::decode(bad).has_value()) << bad;
    }
}

TEST(UriEscape, KeepsUnreservedCharactersOnly) {
    EXPECT_EQ(uriEscape("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(uriEscape("a b&c=d/e?f#+%"), "a%20b%26c%3Dd%2Fe%3Ff%23%2B%25");
    EXPECT_EQ(uriEscape("caf\xc3\xa9"), "caf%C3%A9");
    EXPECT_EQ(uriEscape(""), "");
}

}  // namespace
}  // namespace platform::codec
