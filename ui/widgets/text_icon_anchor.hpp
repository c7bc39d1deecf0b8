#pragma once
// Keeps an icon that is a child of a label beside the label's text, however long the text is: the
// icon hangs from the label's right edge by its own right edge, left of the text.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class TextIconAnchor : public platform::Component {
public:
    TextIconAnchor() : Component(platform::Hooks::Update) {}

    // Set in the template: the gap to the text, and the least distance from the label's right edge.
    float m_Offset = 0.0f;
    float m_MinimumPosition = 0.0f;

    void onEnable() override;
    void onUpdate() override;

private:
    platform::Ref<platform::ui::RectTransform> m_RectTransform;
    platform::Ref<platform::ui::Text> m_ParentText;
};

}  // namespace kvo::zeph
