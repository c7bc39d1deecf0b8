#pragma once
// The roadmap's content: dated dividers and feature rows in display order, authored as a data
// asset that the roadmap modal's template references.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/resources.hpp"
#include "platform/math/vector.hpp"

namespace platform::render {
class Sprite;
}

namespace kvo::zeph {

enum class RoadmapEntryType : int32_t { Header = 0, Feature = 1 };
enum class RoadmapHeaderArt : int32_t { None = 0, Nubbo = 1, Veska = 2, Grumo = 3 };
enum class RoadmapItemStatus : int32_t { Planned = 0, InProgress = 1, Completed = 2 };

struct RoadmapEntry {
    RoadmapEntryType Type = RoadmapEntryType::Feature;
    std::string DateLabel;
    RoadmapHeaderArt HeaderArt = RoadmapHeaderArt::None;
    platform::Vec2 HeaderArtOffset{0.0f};
    float HeaderArtScale = 1.0f;
    std::string Title;
    std::string Subtitle;
    RoadmapItemStatus Status = RoadmapItemStatus::Planned;
    std::shared_ptr<platform::render::Sprite> Image;
};

class RoadmapDataAsset : public platform::Asset {
public:
    static constexpr const char* RESOURCE_KEY = "RoadmapData";

    std::vector<RoadmapEntry> Items;

    // The roadmap this build ships.
    static std::shared_ptr<RoadmapDataAsset> CreateBuiltIn();
};

}  // namespace kvo::zeph
