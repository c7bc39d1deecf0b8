/*
 * Appends eight records, a platform and then its ramp for each of four worlds. Both names of a
 * pair grow from the same base, so they cannot drift apart.
 */
#include "content/populate_platform_data.hpp"

#include <string>

namespace kvo::zeph {

void PopulatePlatformData::Populate(std::vector<std::shared_ptr<PlatformDefinition>>& list) {
    struct World {
        const char* key;
        const char* visual;
    };
    const World worlds[] = {
        {"pirate", "Pirate"}, {"city", "City"}, {"junkyard", "Junkyard"}, {"library", "Library"}};
    // Captures the list by reference, so records go to the caller's list and not to a copy.
    const auto add = [&list](const std::string& id, const std::string& visual) {
        auto vo = std::make_shared<PlatformDefinition>();
        vo->ID = id;
        vo->VisualTemplateID = visual;
        list.push_back(vo);
    };
    for (const World& world : worlds) {
        const std::string id = std::string("platform_") + world.key;
        const std::string visual = std::string("Visual_Platform_") + world.visual;
        add(id, visual + ".template");
        // For "city" this adds "platform_city_ramp" with "Visual_Platform_City_Ramp.template".
        add(id + "_ramp", visual + "_Ramp.template");
    }
}

}  // namespace kvo::zeph
