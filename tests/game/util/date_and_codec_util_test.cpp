/*
 * Checks the time, region, compression and encryption helpers against fixed inputs and known
 * results. Timestamps are converted in both directions, including ties and values outside the
 * calendar. The codec tests rely on round trips, and for the older encrypted format they build the
 * ciphertext directly with the platform's AES call, so reading it does not depend on the current
 * writer. Key and Hex supply repeatable keys and the text form those tests need.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/base/date_time.hpp"
#include "platform/codec/codec_error.hpp"
#include "platform/codec/crypto.hpp"
#include "platform/testkit/engine_test.hpp"
#include "util/compression_util.hpp"
#include "util/country_code_util.hpp"
#include "util/crypto_util.hpp"
#include "util/date_time_util.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::DateTime;
using platform::base::DateTimeKind;
using platform::base::TimeSpan;
namespace codec = platform::codec;

DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
    return DateTime(year, month, day, hour, minute, second, ms, DateTimeKind::Utc);
}

TEST(DateTimeUtilTest, TimestampsRoundHalfSecondsToEven) {
    const std::pair<int, int64_t> table[] = {{0, 0}, {500, 0}, {1500, 2}, {2500, 2}, {2501, 3}};
    // The total is split because the millisecond argument holds just the part below a second: 2501
    // becomes 2 s and 501 ms. Exact halves go to the even second, so 500 gives 0 and both 1500 and
    // 2500 give 2, while 2501 is past the half and gives 3.
    for (const auto& [ms, seconds] : table)
        EXPECT_EQ(DateTimeUtil::ToUnixTimestamp(Utc(1970, 1, 1, 0, 0, ms / 1000, ms % 1000)), seconds) << ms;
    EXPECT_EQ(DateTimeUtil::ToUnixTimestamp(DateTimeUtil::ToDateTime(1700000000)), 1700000000);
    EXPECT_TRUE(DateTimeUtil::IsDateTimeDefaultValue(DateTimeUtil::ToDateTime(0)));
    EXPECT_FALSE(DateTimeUtil::IsDateTimeDefaultValue(Utc(1970, 1, 1, 0, 0, 1)));
    // Stored times beyond the calendar read as its nearest end.
    EXPECT_EQ(DateTimeUtil::ToDateTime(INT64_MAX).year(), 9999);
    EXPECT_EQ(DateTimeUtil::ToDateTime(INT64_MIN).year(), 1);
}

// Sunday is 0 and Saturday 6. The epoch was a Thursday, hence 4, and a time one minute before
// midnight still belongs to its own day.
TEST(DateTimeUtilTest, DayOfWeekCountsFromSunday) {
    EXPECT_EQ(DateTimeUtil::DayOfWeekToIndex(Utc(1970, 1, 1)), 4);
    EXPECT_EQ(DateTimeUtil::DayOfWeekToIndex(Utc(2026, 12, 27)), 0);
    EXPECT_EQ(DateTimeUtil::DayOfWeekToIndex(Utc(2026, 12, 26, 23, 59)), 6);
}

class CountryCodeUtilTest : public platform::testkit::EngineTest {};

TEST_F(CountryCodeUtilTest, IsTheDeviceRegion) {
    EXPECT_EQ(CountryCodeUtil::GetCountryCode(), "US");
}

TEST(CompressionUtilTest, RoundTripsAsGzip) {
    const codec::Bytes raw = codec::Bytes(5000, 'a');
    const codec::Bytes zipped = CompressionUtil::CompressBytes(raw);
    // Stops the test before the two indexed reads if the output is too short. Those bytes are the
    // gzip signature.
    ASSERT_GE(zipped.size(), 2u);
    EXPECT_EQ(zipped[0], 0x1f);
    EXPECT_EQ(zipped[1], 0x8b);
    EXPECT_EQ(CompressionUtil::DecompressBytes(zipped), raw);
    const codec::Bytes notGzip = {1, 2, 3, 4};
    EXPECT_THROW(CompressionUtil::DecompressBytes(notGzip), codec::CodecError);
    // Eight bytes are fewer than the ten of a gzip header, so decoding must fail rather than
    // return partial data.
    codec::Bytes truncated(zipped.begin(), zipped.begin() + 8);
    EXPECT_THROW(CompressionUtil::DecompressBytes(truncated), codec::CodecError);
}

// Gives a repeatable key of 1, 8, 15 and so on. At 32 bytes the last value is 218, so no byte
// wraps at the sizes used here.
codec::Bytes Key(size_t size) {
    codec::Bytes key(size);
    for (size_t i = 0; i < size; ++i) key[i] = uint8_t(i * 7 + 1);
    return key;
}

std::string Hex(const codec::Bytes& bytes) {
    std::string hex;
    for (uint8_t b : bytes) {
        static constexpr char digits[] = "0123456789abcdef";
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

class CryptoUtilKeyTest : public ::testing::TestWithParam<size_t> {};

// The accented letter takes two UTF-8 bytes, which must survive the trip. Payloads are written in
// lower case, but upper-case digits must decode to the same text.
TEST_P(CryptoUtilKeyTest, CurrentFormatRoundTripsAsLowerCaseHex) {
    const codec::Bytes key = Key(GetParam());
    const std::string payload = CryptoUtil::GetEncryptedPayload(key, "grumo \xc3\xa9 42");
    EXPECT_EQ(payload.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(CryptoUtil::GetDecryptedPayload(key, payload), "grumo \xc3\xa9 42");
    std::string upper = payload;
    for (char& c : upper) c = char(std::toupper(c));
    EXPECT_EQ(CryptoUtil::GetDecryptedPayload(key, upper), "grumo \xc3\xa9 42");
}

// 16, 24 and 32 bytes are the key lengths AES defines.
INSTANTIATE_TEST_SUITE_P(KeyLengths, CryptoUtilKeyTest, ::testing::Values(16, 24, 32),
                         [](const auto& info) { return "Bytes" + std::to_string(info.param); });

// The older format uses the key as its own initialization vector and fills the last block with
// zeros. Five letters plus 11 zeros make one 16-byte block, and decryption returns all 16 bytes,
// so the caller sees the zeros too.
TEST(CryptoUtilTest, OlderFormatKeepsItsZeroFill) {
    const codec::Bytes key = Key(16);
    codec::Bytes plain = {'n', 'u', 'b', 'b', 'o'};
    plain.resize(16, 0);
    const std::string legacy = Hex(codec::crypto::aesCbcEncrypt(key, key, plain));
    EXPECT_EQ(CryptoUtil::GetDecryptedPayload(key, legacy), std::string("nubbo") + std::string(11, '\0'));
    EXPECT_EQ(CryptoUtil::LegacyDecrypt(key, codec::crypto::aesCbcEncrypt(key, key, plain)), plain);
}

// In turn: an odd number of hex digits, characters that are not hex, a key length AES lacks, a
// 24-byte key that cannot double as the 16-byte vector, and data that is not whole blocks.
TEST(CryptoUtilTest, BadInputThrows) {
    const codec::Bytes key = Key(16);
    EXPECT_THROW(CryptoUtil::GetDecryptedPayload(key, "abc"), std::invalid_argument);
    EXPECT_THROW(CryptoUtil::GetDecryptedPayload(key, "zz"), std::invalid_argument);
    EXPECT_THROW(CryptoUtil::GetEncryptedPayload(Key(10), "x"), std::invalid_argument);
    EXPECT_THROW(CryptoUtil::LegacyDecrypt(Key(24), codec::Bytes(16)), std::invalid_argument);
    EXPECT_THROW(CryptoUtil::LegacyDecrypt(key, codec::Bytes(15)), std::invalid_argument);
    EXPECT_EQ(CryptoUtil::Base64Encode("hi!"), "aGkh");
}

}  // namespace
}  // namespace kvo::zeph::test
