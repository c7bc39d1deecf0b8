#pragma once
// AES-CBC without padding, PBKDF2-HMAC-SHA1 and random bytes from an installable source.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/codec/bytes.hpp"

namespace platform::codec::crypto {

// AES-128/192/256 (key of 16, 24 or 32 bytes) in cipher-block chaining mode with a 16-byte
// initialisation vector. No padding is added or removed: the data length must be a multiple
// of 16 (callers zero-fill). Throws std::invalid_argument for a wrong key, vector or data length.
Bytes aesCbcEncrypt(ByteView key, ByteView iv, ByteView data);
Bytes aesCbcDecrypt(ByteView key, ByteView iv, ByteView data);

// PBKDF2 (RFC 2898) with HMAC-SHA1. Throws std::invalid_argument when iterations < 1.
Bytes pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, size_t length);

// Fills the buffer with n random bytes.
using RandomSource = std::function<void(uint8_t* out, size_t n)>;

// Installs the source randomBytes draws from and returns the previous one. An empty function
// restores the default, the operating system's entropy (through libcrypto).
RandomSource setRandomSource(RandomSource source);

// n bytes from the installed source. Safe to call from any thread; calls are serialised.
Bytes randomBytes(size_t n);

}  // namespace platform::codec::crypto
