#pragma once
// The built-in data asset that describes what is new in this version.
#include <memory>
#include <string>

#include "platform/core/resources.hpp"
#include "platform/render/sprite.hpp"

namespace kvo::zeph {

class ChangelogDataAsset : public platform::Asset {
public:
    // The version this changelog describes.
    std::string Version;
    std::string Header;
    std::string Body;
    // The picture shown above the body; optional.
    std::shared_ptr<platform::render::Sprite> Image;
};

}  // namespace kvo::zeph
