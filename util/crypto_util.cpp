/*
 * Turns text payloads into encrypted hexadecimal and back. Encryption hands the work to the
 * framework's AES provider and writes the characters of its Base64 result as hexadecimal.
 * Decryption undoes the hexadecimal first, then looks at the shape of the bytes to choose between
 * the provider and LegacyDecrypt.
 */
#include "util/crypto_util.hpp"

#include <optional>
#include <stdexcept>

#include "framework/security/aes_service_provider.hpp"
#include "platform/codec/base64.hpp"
#include "platform/codec/crypto.hpp"

namespace kvo::zeph {

namespace codec = platform::codec;
using velmo::security::crypto::AESServiceProvider;

namespace {

// The AES block size in bytes, which is also the length of a CBC vector.
constexpr size_t kBlock = 16;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument(std::string("Not a hexadecimal digit: '") + c + "'");
}

// A Base64 cipher block the current format can hold: the vector and whole blocks.
bool IsCurrentFormat(std::string_view text) {
    // The size test must precede the subtraction, which is unsigned and would wrap for fewer than
    // 16 bytes. A decoded size of 48 passes as a vector and two blocks; 40 fails.
    const std::optional<codec::Bytes> bytes = codec::base64::decode(text);
    return bytes && bytes->size() >= kBlock && (bytes->size() - kBlock) % kBlock == 0;
}

}  // namespace

std::string CryptoUtil::GetEncryptedPayload(codec::ByteView encryptKey, std::string_view payload) {
    const std::string cipher = AESServiceProvider::Encrypt(payload, codec::base64::encode(encryptKey));
    // The Base64 characters themselves are converted, not the bytes they stand for: a 32-byte
    // cipher block is 44 characters and so 88 digits.
    return ByteArrayToHexString(codec::asBytes(cipher));
}

std::string CryptoUtil::GetDecryptedPayload(codec::ByteView decryptKey, std::string_view payload) {
    const codec::Bytes bytes = HexStringToByteArray(payload);
    const std::string text(bytes.begin(), bytes.end());
    if (IsCurrentFormat(text)) return AESServiceProvider::Decrypt(text, codec::base64::encode(decryptKey));
    const codec::Bytes plain = LegacyDecrypt(decryptKey, bytes);
    return std::string(plain.begin(), plain.end());
}

codec::Bytes CryptoUtil::LegacyDecrypt(codec::ByteView key, codec::ByteView encryptedData) {
    // The key also serves as the vector, which must be one block long, so 24-byte and 32-byte AES
    // keys are refused here.
    if (key.size() != kBlock)
        throw std::invalid_argument("The older payload format needs a 16-byte key, not " +
                                    std::to_string(key.size()) + " bytes");
    if (encryptedData.size() % kBlock != 0)
        throw std::invalid_argument("The encrypted data is not a whole number of 16-byte blocks");
    return codec::crypto::aesCbcDecrypt(key, key, encryptedData);
}

std::string CryptoUtil::Base64Encode(std::string_view plainText) {
    return codec::base64::encode(codec::asBytes(plainText));
}

std::string CryptoUtil::ByteArrayToHexString(codec::ByteView bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        // The high half goes first, so 0xa7 becomes "a7"; HexStringToByteArray relies on that
        // order and computes 10 * 16 + 7 = 167.
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0f]);
    }
    return hex;
}

codec::Bytes CryptoUtil::HexStringToByteArray(std::string_view hex) {
    if (hex.size() % 2 != 0)
        throw std::invalid_argument("The hexadecimal text has an odd length: " + std::to_string(hex.size()));
    codec::Bytes bytes(hex.size() / 2);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]));
    return bytes;
}

}  // namespace kvo::zeph
