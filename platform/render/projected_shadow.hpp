#pragma once
// A projected blob shadow: an opacity and a discard flag.
#include "platform/core/component.hpp"

namespace platform::render {

class ProjectedShadow : public Component {
public:
    float opacity() const { return opacity_; }
    void setOpacity(float o) { opacity_ = o < 0.0f ? 0.0f : (o > 1.0f ? 1.0f : o); }
    // True hides the shadow.
    bool discard() const { return discard_; }
    void setDiscard(bool d) { discard_ = d; }

private:
    float opacity_ = 1.0f;
    bool discard_ = false;
};

}  // namespace platform::render
