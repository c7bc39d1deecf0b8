#pragma once
// Adds the seasonal template for its key under itself before its first frame, when an open
// seasonal event supplies one.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace kvo::zeph {

class AmbianceAnimations;

class SeasonalEventTemplateSpawner : public platform::Component {
public:
    std::string templateKey;
    // Stretch the instance over the spawner's rectangle.
    bool setRectTransformFullscreen = false;
    // Found in the instance at the spawn; null without one.
    platform::Ref<AmbianceAnimations> ambianceAnimations;

    // Plays one of the instance's ambient animations; nothing without them.
    void TriggerAmbianceEffect();

protected:
    void onStart() override;
};

}  // namespace kvo::zeph
