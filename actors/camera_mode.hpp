#pragma once
// The camera rig's framings, each fed by a camera-rig definition of the content.
#include <cstdint>

namespace kvo::zeph {

enum class CameraMode : int32_t {
    EPISODE_INTRO = 0,
    BOSS_FIGHT = 1,
    OBSTACLE = 2,
    BOSS_DEATH = 3,
    CHARACTER_DEATH_BY_BOSS = 4,
    CHARACTER_DEATH_BY_OBSTACLE = 5,
    BOSS_PRE_RUNAWAY = 6,
    BOSS_RUNAWAY = 7,
    BOSS_RESURRECT_PRE_START = 8,
    BOSS_RESURRECT_START = 9,
    BOSS_RESURRECT_TWITCH = 10,
    BOSS_RESURRECT_ANTICIPATE = 11,
    BOSS_RESURRECT_FLOATING = 12,
    BOSS_RESURRECT_REVIVING = 13,
};

}  // namespace kvo::zeph
