#pragma once
// Puts the seasonal sprite for its key into its images, once: before its first frame, or on its
// first frame update when waitForUpdate is set. Without a sprite the authored ones stay for good.
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace platform::ui {
class Image;
}

namespace kvo::zeph {

class SeasonalEventSpriteSwapper : public platform::Component {
public:
    SeasonalEventSpriteSwapper();

    std::string spriteKey;
    platform::Ref<platform::ui::Image> image;
    std::vector<platform::Ref<platform::ui::Image>> images;
    bool waitForUpdate = false;

    bool HasSwapped() const { return _hasSwapped; }

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void DoSwap();

    bool _hasSwapped = false;
};

}  // namespace kvo::zeph
