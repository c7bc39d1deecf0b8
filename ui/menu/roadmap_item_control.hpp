#pragma once
// A feature row of the roadmap: title, subtitle, a completed or upcoming badge and, in the
// screenshot variant, the feature's picture.
#include <memory>

#include "platform/core/ref.hpp"
#include "ui/menu/abstract_roadmap_entry_control.hpp"
#include "ui/menu/roadmap_data_asset.hpp"

namespace platform::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace platform::ui

namespace kvo::zeph {

class RoadmapItemControl : public AbstractRoadmapEntryControl {
public:
    static constexpr const char* TEMPLATE_ID = "RoadmapItem_VProc.template";
    static constexpr const char* SCREENSHOT_TEMPLATE_ID = "RoadmapScreenshotItem_VProc.template";

    // Set in the template; the feature image only in the screenshot variant.
    platform::Ref<platform::ui::Text> m_TitleText;
    platform::Ref<platform::ui::Text> m_SubtitleText;
    platform::Ref<platform::ui::Image> m_VerificationImage;
    platform::Ref<platform::ui::Image> m_FeatureImage;
    platform::Ref<platform::ui::CanvasGroup> m_CanvasGroup;
    std::shared_ptr<platform::render::Sprite> m_SpriteCompleted;
    std::shared_ptr<platform::render::Sprite> m_SpriteUpcoming;

    void Init(const RoadmapEntry& data);
};

}  // namespace kvo::zeph
