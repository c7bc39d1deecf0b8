#pragma once
// The kinds of actor in a run.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace kvo::zeph {

enum class ActorType : int32_t {
    CHARACTER = 0,
    WEAPON = 1,
    BOMB = 2,
    BOSS = 3,
    BOSS_COLLISION_RIG = 4,
    BOSS_BEAM_WEAPON = 5,
    BOSS_PROJECTILE_WEAPON = 6,
    PICKUP = 7,
    OBSTACLE = 8,
    PLATFORM = 9,
    DANGER = 10,
    MINION = 11,
    PROJECTILE = 12,
    GAME_ACTOR = 13,
    CAMERA_RIG = 14,
    SEGMENT = 15,
    EFFECT = 16
};

}  // namespace kvo::zeph

template <>
struct platform::codec::json::EnumNames<kvo::zeph::ActorType> {
    using E = kvo::zeph::ActorType;
    static constexpr EnumName<E> entries[] = {{E::CHARACTER, "CHARACTER"},
                                              {E::WEAPON, "WEAPON"},
                                              {E::BOMB, "BOMB"},
                                              {E::BOSS, "BOSS"},
                                              {E::BOSS_COLLISION_RIG, "BOSS_COLLISION_RIG"},
                                              {E::BOSS_BEAM_WEAPON, "BOSS_BEAM_WEAPON"},
                                              {E::BOSS_PROJECTILE_WEAPON, "BOSS_PROJECTILE_WEAPON"},
                                              {E::PICKUP, "PICKUP"},
                                              {E::OBSTACLE, "OBSTACLE"},
                                              {E::PLATFORM, "PLATFORM"},
                                              {E::DANGER, "DANGER"},
                                              {E::MINION, "MINION"},
                                              {E::PROJECTILE, "PROJECTILE"},
                                              {E::GAME_ACTOR, "GAME_ACTOR"},
                                              {E::CAMERA_RIG, "CAMERA_RIG"},
                                              {E::SEGMENT, "SEGMENT"},
                                              {E::EFFECT, "EFFECT"}};
};
