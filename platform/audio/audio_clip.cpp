#include "platform/audio/audio_clip.hpp"

#include <cmath>
#include <stdexcept>

namespace platform::audio {

AudioClip::AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {
    if (!std::isfinite(length) || length < 0.0f) {
        throw std::invalid_argument("[Platform Audio] - Clip '" + name_ +
                                    "' needs a length of 0 or more seconds");
    }
}

void defineClip(const std::string& key, float length, std::string name) {
    if (name.empty()) name = key;
    AudioClip checked(name, length);  // a bad length fails here, not at the first load
    resources().defineAsset(key, AssetFactory([name = std::move(name), length]() -> std::shared_ptr<Asset> {
                                return std::make_shared<AudioClip>(name, length);
                            }));
}

}  // namespace platform::audio
