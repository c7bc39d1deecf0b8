/*
 * Builds the roadmap in code as one flat list, where a header starts a section and the features
 * after it belong to it until the next header. The order of the calls is the order of the entries.
 */
#include "ui/menu/roadmap_data_asset.hpp"

namespace kvo::zeph {

std::shared_ptr<RoadmapDataAsset> RoadmapDataAsset::CreateBuiltIn() {
    auto asset = std::make_shared<RoadmapDataAsset>();
    // Appends a divider; art offset and scale keep their defaults of zero and 1.
    const auto header = [&](const char* date, RoadmapHeaderArt art) {
        RoadmapEntry entry;
        entry.Type = RoadmapEntryType::Header;
        entry.DateLabel = date;
        entry.HeaderArt = art;
        asset->Items.push_back(std::move(entry));
    };
    // Type is not set here because an entry is a Feature by default.
    const auto feature = [&](const char* title, const char* subtitle, RoadmapItemStatus status) {
        RoadmapEntry entry;
        entry.Title = title;
        entry.Subtitle = subtitle;
        entry.Status = status;
        asset->Items.push_back(std::move(entry));
    };
    header("RELEASED", RoadmapHeaderArt::Nubbo);
    feature("FOUR WORLDS", "Pirate, City, Junkyard and Library, each with its boss",
            RoadmapItemStatus::Completed);
    feature("RERUNS", "Play every world again, harder, for new rewards", RoadmapItemStatus::Completed);
    header("COMING NEXT", RoadmapHeaderArt::Veska);
    feature("NEW CHARACTER SKINS", "More looks for every character", RoadmapItemStatus::InProgress);
    feature("SEASONAL EVENTS", "Limited-time collectables", RoadmapItemStatus::Planned);
    return asset;
}

}  // namespace kvo::zeph
