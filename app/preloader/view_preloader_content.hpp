#pragma once
// The preloader view's template references.
#include "app/screens/abstract_zeph_content.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace kvo::zeph {

class LoadingSpinner;
class SFXButton;
class TitleScreenLayout;

class ViewPreloaderContent : public AbstractZEPHContent {
public:
    // The splash group and the black image over it.
    platform::Ref<platform::Object> SplashScreens;
    platform::Ref<platform::ui::Image> FadeOverlay;
    platform::Ref<kvo::zeph::LoadingSpinner> LoadingSpinner;
    // The progress part of the bottom panel.
    platform::Ref<platform::Object> LoadingParent;
    platform::Ref<platform::ui::Slider> LoadingSlider;
    platform::Ref<platform::ui::Text> BuildNumberText;
    platform::Ref<platform::ui::Text> FlavourText;
    platform::Ref<SFXButton> TapToBeginButton;
    // Full-screen image over everything.
    platform::Ref<platform::ui::Image> FadeBlocker;
    platform::Ref<kvo::zeph::TitleScreenLayout> TitleScreenLayout;
    platform::Ref<platform::ui::CanvasGroup> BottomCanvasGroup;
};

}  // namespace kvo::zeph
