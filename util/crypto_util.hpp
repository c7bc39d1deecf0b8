#pragma once
// Text payloads encrypted with AES and written as lower-case hexadecimal. The current format is
// the hexadecimal form of the framework's Base64 cipher block (random vector, then ciphertext);
// the older format, still read, is the raw ciphertext under the key with the key as vector.
// Keys are the caller's; nothing here stores or logs them.
#include <string>
#include <string_view>

#include "platform/codec/bytes.hpp"

namespace kvo::zeph {

class CryptoUtil {
public:
    CryptoUtil() = delete;

    // Key lengths other than 16, 24 or 32 bytes throw std::invalid_argument.
    static std::string GetEncryptedPayload(platform::codec::ByteView encryptKey, std::string_view payload);
    // Reads either format; the older one only when the text is no current-format payload. Odd
    // length or a non-hexadecimal digit throws std::invalid_argument.
    static std::string GetDecryptedPayload(platform::codec::ByteView decryptKey, std::string_view payload);
    // AES-CBC with the key as vector; the zero fill stays. Needs a 16-byte key and whole blocks,
    // else throws std::invalid_argument.
    static platform::codec::Bytes LegacyDecrypt(platform::codec::ByteView key,
                                                platform::codec::ByteView encryptedData);
    // Standard Base64 of the UTF-8 text.
    static std::string Base64Encode(std::string_view plainText);

private:
    static std::string ByteArrayToHexString(platform::codec::ByteView bytes);
    static platform::codec::Bytes HexStringToByteArray(std::string_view hex);
};

}  // namespace kvo::zeph
