#pragma once

namespace kvo::zeph {

enum class WaveEffectMode { LOOPING = 0, ELASTIC = 1, RANDOM = 2 };

}  // namespace kvo::zeph
