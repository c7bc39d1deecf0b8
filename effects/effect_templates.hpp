#pragma once
// The visual effects' components and children in their visual templates.
#include <string>

#include "effects/wave_effect_mode.hpp"
#include "platform/core/object.hpp"

namespace kvo::zeph {

class EffectTemplates {
public:
    // Builds the effect of the template under the root; false for a key that carries no effect
    // of its own. Throws std::invalid_argument, naming the template, for a wave whose mode needs
    // more sprites than it has.
    static bool AddEffect(platform::Object& root, const std::string& templateKey);
    // A wave of the mode with that many sprites; RANDOM and ELASTIC need two at least.
    static void AddWave(platform::Object& root, const std::string& templateKey, WaveEffectMode mode,
                        int spriteCount, float framesPerSecond);
};

}  // namespace kvo::zeph
