#include "platform/services/gallery.hpp"

#include "platform/codec/image.hpp"
#include "platform/services/services_system.hpp"

namespace platform::services {

Gallery::Gallery(ServicesSystem& system, std::string folder)
    : core_(system, {"pickImage"}), folder_(std::move(folder)) {}

std::string Gallery::testImagePath() {
    std::string path = folder_ + "/test_image.png";
    io::FileSystem& files = core_.system().files();
    if (files.exists(path)) return path;
    codec::image::Image img;
    img.w = 64;
    img.h = 48;
    img.rgba.resize(size_t(img.w) * img.h * 4);
    for (int y = 0; y < img.h; ++y) {
        for (int x = 0; x < img.w; ++x) {
            uint8_t* p = &img.rgba[(size_t(y) * img.w + x) * 4];
            p[0] = uint8_t(x * 4);
            p[1] = uint8_t(y * 5);
            p[2] = uint8_t((x + y) * 2);
            p[3] = 255;
        }
    }
    auto png = codec::image::encodePng(img);
    (void)files.writeAllBytes(path, io::ByteView(png.data(), png.size()));
    return path;
}

Task<std::optional<std::string>> Gallery::pickImage(const std::string& title, const std::string& mimeType) {
    using Pick = std::optional<std::string>;
    bool queued = !next_.empty();
    Pick answer;
    if (queued) {
        answer = next_.front();
        next_.erase(next_.begin());
    }
    return detail::deliver<Pick>(core_, "pickImage", title + " " + mimeType, false,
                                 [this, queued, answer]() -> Result<Pick> {
                                     if (queued) return answer;
                                     return Pick(testImagePath());
                                 });
}

}  // namespace platform::services
