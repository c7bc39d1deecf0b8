#pragma once
// A dated divider of the roadmap, optionally with a character illustration on one side. The
// illustration is lifted out of the list (under the modal's art root) so that the list's mask does
// not cut it, and follows and fades with its divider every frame.
#include <optional>
#include <string>

#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "ui/menu/abstract_roadmap_entry_control.hpp"
#include "ui/menu/roadmap_data_asset.hpp"

namespace platform {
class Object;
}
namespace platform::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace platform::ui

namespace kvo::zeph {

class RoadmapDividerControl : public AbstractRoadmapEntryControl {
public:
    static constexpr const char* TEMPLATE_ID = "RoadmapDivider_VProc.template";
    static constexpr const char* ART_SPRITE_NAME = "GameOverWin";

    RoadmapDividerControl() : AbstractRoadmapEntryControl(platform::Hooks::Late) {}

    // Set in the template.
    platform::Ref<platform::ui::Text> m_DateText;
    platform::Ref<platform::Object> m_LeftImage;
    platform::Ref<platform::Object> m_RightImage;
    platform::Ref<platform::ui::CanvasGroup> m_CanvasGroup;

    // The sprite-lookup template of the illustration, or none.
    static std::optional<std::string> GetArtLookupName(RoadmapHeaderArt art);

    void Init(const RoadmapEntry& data, bool showRight, const RoadmapDataAsset* dataAsset,
              platform::ui::RectTransform* headerArtRoot);
    platform::ui::Image* ArtImage() const { return m_ArtImage.get(); }

    void onLateUpdate() override;

protected:
    void DisposeSelf() override;

private:
    void ApplyHeaderArtTransform();

    RoadmapEntry m_Data;
    platform::Ref<platform::ui::Image> m_ArtImage;
    platform::Vec2 m_ArtHomePosition{0.0f};
    platform::Ref<platform::ui::RectTransform> m_RootTransform;
    platform::Ref<platform::ui::CanvasGroup> m_ArtGroup;
};

}  // namespace kvo::zeph
