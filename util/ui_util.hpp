#pragma once
// Sizing UI images to trimmed atlas sprites.
namespace platform::ui {
class Image;
}

namespace kvo::zeph {

class UIUtil {
public:
    UIUtil() = delete;

    // The image's rectangle takes the sprite's pivot and its pixel size over the asset mode's
    // multiplier. A missing image or sprite is logged and nothing changes.
    static void SetTrimmedSpriteSizeAndPivot(platform::ui::Image* image);
};

}  // namespace kvo::zeph
