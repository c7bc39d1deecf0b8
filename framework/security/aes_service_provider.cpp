#include "framework/security/aes_service_provider.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "framework/security/detail/utf8_decode.hpp"
#include "platform/codec/base64.hpp"
#include "platform/codec/crypto.hpp"

namespace velmo::security::crypto {

namespace codec = platform::codec;

namespace {

constexpr size_t kBlock = 16;

codec::Bytes FromBase64(std::string_view text) {
    std::optional<codec::Bytes> bytes = codec::base64::decode(text);
    if (!bytes) throw std::invalid_argument("The input is not a valid Base64 text");
    return std::move(*bytes);
}

}  // namespace

std::string AESServiceProvider::Encrypt(std::string_view payload, std::string_view key) {
    return codec::base64::encode(Encrypt(codec::asBytes(payload), FromBase64(key)));
}

codec::Bytes AESServiceProvider::Encrypt(codec::ByteView payload, codec::ByteView key) {
    // Checked before a vector is drawn, so that a refused call takes nothing from the random source.
    if (key.size() != 16 && key.size() != 24 && key.size() != 32) {
        throw std::invalid_argument("aes: the key must be 16, 24 or 32 bytes, not " +
                                    std::to_string(key.size()));
    }
    codec::Bytes block(payload.begin(), payload.end());
    block.resize((block.size() + kBlock - 1) / kBlock * kBlock, 0);
    const codec::Bytes iv = codec::crypto::randomBytes(kBlock);
    const codec::Bytes cipher = codec::crypto::aesCbcEncrypt(key, iv, block);
    codec::Bytes out(iv);
    out.insert(out.end(), cipher.begin(), cipher.end());
    return out;
}

std::string AESServiceProvider::Decrypt(std::string_view payload, std::string_view key) {
    const codec::Bytes plain = Decrypt(FromBase64(payload), FromBase64(key));
    return detail::DecodeUtf8(plain);
}

codec::Bytes AESServiceProvider::Decrypt(codec::ByteView payload, codec::ByteView key) {
    if (payload.size() < kBlock) {
        throw std::invalid_argument("The cipher block needs the 16-byte initialisation vector");
    }
    const codec::Bytes plain =
        codec::crypto::aesCbcDecrypt(key, payload.first(kBlock), payload.subspan(kBlock));
    return RemovePadding(plain);
}

codec::Bytes AESServiceProvider::RemovePadding(codec::ByteView paddedArray) {
    size_t end = paddedArray.size();
    while (end > 0 && paddedArray[end - 1] == 0) --end;
    return codec::Bytes(paddedArray.begin(), paddedArray.begin() + std::ptrdiff_t(end));
}

codec::Bytes AESServiceProvider::GetHashKey(std::string_view hashKey, std::string_view salt) {
    return codec::crypto::pbkdf2HmacSha1(codec::asBytes(hashKey), codec::asBytes(salt), HASH_KEY_ITERATIONS,
                                         HASH_KEY_LENGTH);
}

}  // namespace velmo::security::crypto
