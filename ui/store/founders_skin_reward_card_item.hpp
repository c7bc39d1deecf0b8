#pragma once
// The founders gift's picture: a raw image a rendered model can be shown in.
#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/raw_image.hpp"

namespace kvo::zeph {

class FoundersSkinRewardCardItem : public velmo::VBehaviour {
public:
    platform::Ref<platform::ui::RawImage> m_UIModelTarget;

    // No model is rendered into the picture in this build.
    void SetSkin() {}
    void onStart() override;
};

}  // namespace kvo::zeph
