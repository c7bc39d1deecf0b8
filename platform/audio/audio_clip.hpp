#pragma once
// A clip: a name and a length in seconds, no samples. Clips are assets registered by key.
#include <memory>
#include <string>

#include "platform/core/resources.hpp"

namespace platform::audio {

class AudioClip : public Asset {
public:
    // Throws std::invalid_argument for a negative or non-finite length.
    AudioClip(std::string name, float length);

    const std::string& name() const { return name_; }
    float length() const { return length_; }

private:
    std::string name_;
    float length_;
};

// Registers a clip under `key` in the current engine's resources; its name is the key unless given.
void defineClip(const std::string& key, float length, std::string name = {});

}  // namespace platform::audio
