#pragma once
// The episodes' ids and order, the goal ids and order, and the obstacle-mode ids.
#include <array>
#include <string>
#include <string_view>

#include "run/constants/detail/id_map.hpp"
#include "run/constants/episode_goal.hpp"
#include "run/constants/episode_type.hpp"
#include "run/constants/obstacle_mode_type.hpp"

namespace kvo::zeph {

class EpisodeConstants {
public:
    EpisodeConstants() = delete;

    static constexpr const char* EPISODE_GAME_OVER_WIN_ICON = "GameOverWin";
    static constexpr const char* EPISODE_GAME_OVER_NIGHTMARE_ICON = "GameOverNightmare";
    static constexpr const char* TITLE_IMAGE_NAME = "Title";

    static constexpr std::array<EpisodeType, 4> EPISODE_ORDER = {EpisodeType::PIRATE, EpisodeType::CITY,
                                                                 EpisodeType::JUNKYARD, EpisodeType::LIBRARY};
    // The episode every player has unlocked.
    static constexpr EpisodeType FIRST_EPISODE = EPISODE_ORDER[0];

    static constexpr std::array<EpisodeGoal, 3> GOAL_ORDER = {EpisodeGoal::WIN, EpisodeGoal::VUZEZ_EDIR,
                                                              EpisodeGoal::NO_DAMAGE};

    static std::string GetIDForType(EpisodeType type) { return detail::IdForValue(EPISODE_ID_MAP, type); }
    static EpisodeType GetTypeForID(std::string_view id) {
        return detail::ValueForId(EPISODE_ID_MAP, id, "EPISODE_ID_MAP");
    }
    static std::string GetIDForGoal(EpisodeGoal goal) { return detail::IdForValue(GOAL_ID_MAP, goal); }
    static EpisodeGoal GetGoalForID(std::string_view id) {
        return detail::ValueForId(GOAL_ID_MAP, id, "GOAL_ID_MAP");
    }
    static std::string GetIDForObstacleModeType(ObstacleModeType type) {
        return detail::IdForValue(OBSTACLE_MODE_TYPE_ID_MAP, type);
    }
    static ObstacleModeType GetObstacleModeTypeForID(std::string_view id) {
        return detail::ValueForId(OBSTACLE_MODE_TYPE_ID_MAP, id, "OBSTACLE_MODE_TYPE_ID_MAP");
    }

private:
    static constexpr detail::IdMap<EpisodeType, 4> EPISODE_ID_MAP = {{
        {EpisodeType::PIRATE, "episode_1"},
        {EpisodeType::CITY, "episode_2"},
        {EpisodeType::JUNKYARD, "episode_3"},
        {EpisodeType::LIBRARY, "episode_4"},
    }};
    static constexpr detail::IdMap<EpisodeGoal, 3> GOAL_ID_MAP = {{
        {EpisodeGoal::WIN, "goal_win"},
        {EpisodeGoal::VUZEZ_EDIR, "goal_vuzez_edir"},
        {EpisodeGoal::NO_DAMAGE, "goal_no_damage"},
    }};
    static constexpr detail::IdMap<ObstacleModeType, 9> OBSTACLE_MODE_TYPE_ID_MAP = {{
        {ObstacleModeType::WALKERS, "WALKERS"},
        {ObstacleModeType::JUMPERS, "JUMPERS"},
        {ObstacleModeType::FLYERS_SIMPLE, "FLYERS_SIMPLE"},
        {ObstacleModeType::FLYERS, "FLYERS"},
        {ObstacleModeType::THE_FLOOR_IS_LAVA, "THE_FLOOR_IS_LAVA"},
        {ObstacleModeType::NIGHTMARE_WALKERS, "NIGHTMARE_WALKERS"},
        {ObstacleModeType::NIGHTMARE_JUMPERS, "NIGHTMARE_JUMPERS"},
        {ObstacleModeType::NIGHTMARE_FLYERS, "NIGHTMARE_FLYERS"},
        {ObstacleModeType::NIGHTMARE_THE_FLOOR_IS_LAVA, "NIGHTMARE_THE_FLOOR_IS_LAVA"},
    }};
};

}  // namespace kvo::zeph
