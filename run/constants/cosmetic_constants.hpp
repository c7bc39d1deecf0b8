#pragma once
// Fixed values of the character cosmetics.
#include <cstdint>

namespace kvo::zeph {

struct CosmeticConstants {
    // The attachment points a hat model's pieces ask for.
    enum class HatAttachmentSlot : int32_t { Hat = 0, Hood = 1, Mask = 2, Neck = 3 };
};

}  // namespace kvo::zeph
