/*
 * Crosses four worlds with three sizes to append twelve obstacle records, with the three sizes of
 * one world kept together. Episode records refer to these IDs by literal text, so the naming
 * pattern must stay the same.
 */
#include "content/populate_obstacles_data.hpp"

#include <string>

namespace kvo::zeph {

void PopulateObstaclesData::Populate(std::vector<std::shared_ptr<ObstacleDefinition>>& list) {
    struct Name {
        const char* key;
        const char* visual;
    };
    const Name worlds[] = {
        {"pirate", "Pirate"}, {"city", "City"}, {"junkyard", "Junkyard"}, {"library", "Library"}};
    const Name sizes[] = {{"small", "Small"}, {"medium", "Medium"}, {"large", "Large"}};
    for (const Name& world : worlds) {
        for (const Name& size : sizes) {
            auto vo = std::make_shared<ObstacleDefinition>();
            // For "city" and "large" this gives "obstacle_city_large", and the visual becomes
            // "Visual_Obstacle_City_Large.template".
            vo->ID = std::string("obstacle_") + world.key + "_" + size.key;
            vo->VisualTemplateID =
                std::string("Visual_Obstacle_") + world.visual + "_" + size.visual + ".template";
            vo->Damage = 1;
            list.push_back(vo);
        }
    }
}

}  // namespace kvo::zeph
