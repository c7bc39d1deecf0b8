#pragma once
// The generic loader's template references.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class LoaderGenericContent : public AbstractZEPHContent {
public:
    // The dark background, and the texts and visuals above it.
    platform::Ref<platform::ui::CanvasGroup> BGGroup;
    platform::Ref<platform::ui::CanvasGroup> ContentGroup;
    platform::Ref<platform::ui::Text> HeaderText;
    platform::Ref<platform::ui::Text> MessageText;
    platform::Ref<platform::ui::Text> PercentAmountText;
    // Turns while the spinner shows.
    platform::Ref<platform::ui::RectTransform> LoaderSpinnerImage;
    platform::Ref<platform::ui::Slider> LoaderBarFill;
    // Parent of every visual.
    platform::Ref<platform::Object> LoaderVisuals;
    platform::Ref<platform::Object> LoaderSpinner;
    platform::Ref<platform::Object> LoaderPercentage;
};

}  // namespace kvo::zeph
