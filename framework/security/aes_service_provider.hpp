#pragma once
// AES in cipher-block chaining mode with zero fill, and keys derived from pass phrases.
//
// Cipher block: 16 bytes of initialisation vector (new and random for every call), then the
// ciphertext, whose length is a multiple of 16. The text forms carry the cipher block and the key
// in standard Base64 and plain texts as UTF-8. A wrong key is not detected. Nothing is logged;
// every failure reaches the caller: a key that is not 16, 24 or 32 bytes, text that is not
// Base64, a cipher block shorter than 16 bytes or a ciphertext whose length is not a multiple of
// 16 throw std::invalid_argument.
#include <string>
#include <string_view>

#include "platform/codec/bytes.hpp"

namespace velmo::security::crypto {

class AESServiceProvider {
public:
    // PBKDF2 rounds of GetHashKey.
    static constexpr int HASH_KEY_ITERATIONS = 1000;
    // Bytes that GetHashKey returns.
    static constexpr size_t HASH_KEY_LENGTH = 16;

    // Base64 of the byte form of the UTF-8 payload, with the Base64-decoded key.
    static std::string Encrypt(std::string_view payload, std::string_view key);
    // The initialisation vector, then the payload zero-filled to a whole block and encrypted.
    static platform::codec::Bytes Encrypt(platform::codec::ByteView payload, platform::codec::ByteView key);
    // The decrypted bytes of the Base64 payload read as UTF-8 (invalid sequences become U+FFFD).
    static std::string Decrypt(std::string_view payload, std::string_view key);
    // The plain bytes without every trailing zero byte.
    static platform::codec::Bytes Decrypt(platform::codec::ByteView payload, platform::codec::ByteView key);

    // PBKDF2 with HMAC-SHA1: the UTF-8 pass phrase, the UTF-8 salt, HASH_KEY_ITERATIONS rounds;
    // the first HASH_KEY_LENGTH bytes.
    static platform::codec::Bytes GetHashKey(std::string_view hashKey, std::string_view salt);

    AESServiceProvider() = delete;

private:
    // A copy without the run of zero bytes at the end.
    static platform::codec::Bytes RemovePadding(platform::codec::ByteView paddedArray);
};

}  // namespace velmo::security::crypto
