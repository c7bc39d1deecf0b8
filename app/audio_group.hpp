#pragma once
// The game's audio groups. Pooled adapters sit in group -1 and a new adapter in 0; the music
// setting mutes Music and the sound-effect setting SFX, Boss and UI.
#include <cstdint>

namespace kvo::zeph {

enum class AudioGroup : int32_t {
    SFX = 1,
    Music = 2,
    Boss = 3,
    UI = 4,
};

}  // namespace kvo::zeph
