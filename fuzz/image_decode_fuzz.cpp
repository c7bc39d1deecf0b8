// Untrusted image bytes: PNG and JPEG decoding under the downloaded-image limit.
#include <cstddef>
#include <cstdint>

#include "platform/codec/image.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto image = platform::codec::image::decode(platform::codec::ByteView(data, size), int64_t(2048) * 2048);
    if (image && image->rgba.size() != size_t(image->w) * size_t(image->h) * 4) __builtin_trap();
    return 0;
}
