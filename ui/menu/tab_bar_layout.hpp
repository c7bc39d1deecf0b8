#pragma once
// Lays out the row of tab buttons of a panel: the template lists the tabs and marks each as
// present or not; Build hides the absent ones, spreads the others evenly around the centre of the
// authored row and gives each the look (mask and backgrounds) of the first, a middle or the last
// authored tab according to its new place. Panels ask it whether a tab exists.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"

namespace platform {
class Transform;
}
namespace platform::render {
class Sprite;
}
namespace platform::ui {
class RectTransform;
}

namespace kvo::zeph {

class TabBarLayout : public platform::Component {
public:
    struct TabEntry {
        platform::Ref<platform::ui::RectTransform> Tab;
        bool IsActive = true;
    };

    struct BackgroundStyle {
        std::shared_ptr<platform::render::Sprite> Sprite;
        platform::Vec2 OffsetMin{0.0f};
        platform::Vec2 OffsetMax{0.0f};
        platform::Vec3 LocalScale{1.0f};
    };

    struct TabStyle {
        bool HasMask = false;
        platform::Vec4 MaskPadding{0.0f};
        platform::Vec2i MaskSoftness{0};
        std::map<std::string, BackgroundStyle> Backgrounds;
    };

    // Set in the template, in row order.
    std::vector<TabEntry> m_Tabs;
    std::vector<std::string> m_BackgroundNames{"SelectedBackground", "DeselectedBackground"};

    bool IsBuilt() const { return m_IsBuilt; }

    // Lays the bar out once; without any tab it is left as authored.
    void Build();
    // True outside every listed tab; else the flag of the first listed tab that is the transform
    // or one of its ancestors.
    bool IsTabActive(const platform::Transform* transform) const;
    TabStyle CaptureStyle(platform::ui::RectTransform& tab) const;
    void ApplyStyle(platform::ui::RectTransform& tab, const TabStyle& style) const;
    // Depth first, children in order, each child tested before its subtree; the root itself is not.
    static platform::Transform* FindDescendant(platform::Transform& root, const std::string& name);

private:
    bool m_IsBuilt = false;
};

}  // namespace kvo::zeph
