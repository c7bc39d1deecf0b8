#pragma once
// A Vuzez Edir pickup's multiplier label in the world: a glow and a text that face the camera,
// the text kept in front of the glow. It follows the run clock, so it stops turning while the run
// is paused.
#include <cstdint>
#include <memory>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/transform.hpp"

namespace platform::render {
class Camera;
}
namespace platform::ui {
class Text;
}

namespace kvo::zeph {

class GameTimer;

class VuzezEdirMultiplierBillboard : public velmo::VBehaviour {
public:
    // Glow and camera closer than this leave the text on the glow.
    static constexpr float MIN_CAMERA_DISTANCE = 0.00001f;

    // Set by the template: the glow, the holder of the text and the text.
    platform::Ref<platform::Transform> m_Glow;
    platform::Ref<platform::Transform> m_Multiplier;
    platform::Ref<platform::ui::Text> m_MultiplierLbl;

    // Shown only above 1, as "x" and the value with digit grouping.
    void SetMultiplier(int64_t value);

    // The template's distance between the glow and the text holder; measured when the component
    // is created, or by the template once it has set its parts.
    void MeasureTextOffset();
    float TextOffset() const { return m_TextOffset; }

protected:
    void onCreate() override;
    void DisposeSelf() override;

private:
    void HandleDeltaTime(float deltaTime);

    platform::Ref<platform::render::Camera> m_Camera;
    float m_TextOffset = 0.0f;
    std::weak_ptr<GameTimer> m_Clock;
};

}  // namespace kvo::zeph
