#pragma once
// A small content set for the game's tests, until the built-in tables exist.
//
// One world, CITY ("episode_2"), with the boss "boss_taxi_cab" (patterns for STAGE_1, STAGE_2 and
// NIGHTMARE), the routes "route_city_main" and "route_city_alley", the segments
// "segment_city_start", "segment_city_straight", "segment_city_curve" and "segment_city_end", the
// decoratives "decorative_city_lamp" and "decorative_city_bin", and the obstacles
// "obstacle_city_small/medium/large", platforms "platform_city" and "platform_city_ramp" and the
// danger "danger_city_manhole". Stages STAGE_1, STAGE_2, NIGHTMARE and NIGHTMARE_RERUN2; abilities
// MAGNET and HEAL; the character NUBBO with skins "skin_nubbo_city", "skin_nubbo_bonus_1" and
// "skin_nubbo_gold"; weapons "weapon_brick" (SMALL), "weapon_wrench" (MEDIUM), "weapon_anvil"
// (LARGE) and "weapon_pumpkin" (collectable) with their weapon pickups; the collectable pickups
// "pickup_vuzez_edir", "pickup_health", "pickup_energy" and "pickup_weapon_pumpkin" (also a weapon
// pickup id); the collectable "collectable_pumpkin"; the three minions; the game actor; one
// effect, beam weapon, projectile weapon and projectile; spawn timers, weights, two default
// patterns and a WALKERS pattern; an experience table of 7 levels; goals, cosmetics and skin data.
#include <memory>
#include <string>

#include "run/definitions/game_definition.hpp"

namespace kvo::zeph::test {

// The content set as GameDefinition JSON.
const std::string& TestContentJSON();

// A fresh GameDefinition decoded from TestContentJSON(), lookups built. Throws when it does not decode.
std::shared_ptr<GameDefinition> MakeTestGameDefinition();

}  // namespace kvo::zeph::test
