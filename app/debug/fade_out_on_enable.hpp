#pragma once
// Fades a canvas group out over fadeTime seconds of game time after FadeOut.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/canvas_group.hpp"

namespace kvo::zeph {

class FadeOutOnEnable : public platform::Component {
public:
    FadeOutOnEnable() : Component(platform::Hooks::Update) {}

    // Set by the template.
    platform::Ref<platform::ui::CanvasGroup> canvasGroup;
    float fadeTime = 1.0f;

    // Shows the group at full alpha; it then fades out.
    void FadeOut();
    // The same as FadeOut; the engine does not call it.
    void Onable() { FadeOut(); }

    void onUpdate() override;
};

}  // namespace kvo::zeph
