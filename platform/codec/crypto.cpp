#include "platform/codec/crypto.hpp"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/codec/codec_error.hpp"

namespace platform::codec::crypto {
namespace {

const EVP_CIPHER* cipherFor(size_t keySize) {
    switch (keySize) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            throw std::invalid_argument("aes: the key must be 16, 24 or 32 bytes, not " +
                                        std::to_string(keySize));
    }
}

Bytes aesCbc(ByteView key, ByteView iv, ByteView data, bool encrypt) {
    const EVP_CIPHER* cipher = cipherFor(key.size());
    if (iv.size() != 16) throw std::invalid_argument("aes: the initialisation vector must be 16 bytes");
    if (data.size() % 16 != 0) throw std::invalid_argument("aes: the data length must be a multiple of 16");
    if (data.size() > size_t(INT_MAX) - 16) throw std::invalid_argument("aes: the data is too long");
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        throw CodecError("aes: cannot start the cipher");
    }
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    Bytes out(data.size() + 16);
    int produced = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &produced, data.data(), int(data.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + produced, &last) != 1) {
        throw CodecError("aes: the cipher failed");
    }
    out.resize(size_t(produced + last));
    return out;
}

void osEntropy(uint8_t* out, size_t n) {
    while (n > 0) {
        const int chunk = int(std::min<size_t>(n, INT_MAX));
        if (RAND_bytes(out, chunk) != 1) throw CodecError("random: the system entropy source failed");
        out += chunk;
        n -= size_t(chunk);
    }
}

std::mutex& sourceMutex() {
    static std::mutex m;
    return m;
}

RandomSource& installedSource() {
    static RandomSource source;
    return source;
}

}  // namespace

Bytes aesCbcEncrypt(ByteView key, ByteView iv, ByteView data) {
    return aesCbc(key, iv, data, true);
}
Bytes aesCbcDecrypt(ByteView key, ByteView iv, ByteView data) {
    return aesCbc(key, iv, data, false);
}

Bytes pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, size_t length) {
    if (iterations < 1) throw std::invalid_argument("pbkdf2: iterations must be at least 1");
    if (password.size() > size_t(INT_MAX) || salt.size() > size_t(INT_MAX) || length > size_t(INT_MAX)) {
        throw std::invalid_argument("pbkdf2: input too long");
    }
    Bytes out(length);
    if (length == 0) return out;
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()), int(password.size()), salt.data(),
                          int(salt.size()), iterations, EVP_sha1(), int(length), out.data()) != 1) {
        throw CodecError("pbkdf2: derivation failed");
    }
    return out;
}

RandomSource setRandomSource(RandomSource source) {
    std::lock_guard lock(sourceMutex());
    RandomSource previous = std::move(installedSource());
    installedSource() = std::move(source);
    return previous;
}

Bytes randomBytes(size_t n) {
    Bytes out(n);
    if (n == 0) return out;
    std::lock_guard lock(sourceMutex());
    if (installedSource()) {
        installedSource()(out.data(), n);
    } else {
        osEntropy(out.data(), n);
    }
    return out;
}

}  // namespace platform::codec::crypto
