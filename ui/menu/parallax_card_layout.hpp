#pragma once
// Base of the animated card illustrations: art layers that drift against each other with the
// device tilt while animations are enabled, and looping idle sequences that each subclass builds.
// Disabled animations pause the sequences and stop the tilt; disposal kills both.
#include <memory>
#include <vector>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/ui/rect_transform.hpp"

namespace velmo {
class UpdateHandle;
}

namespace kvo::zeph {

// One art layer of a layout.
struct ParallaxPlane {
    platform::Ref<platform::ui::RectTransform> m_PlaneRoot;
    // How far the layer may drift; made non-negative by Init.
    float m_MaxOffset = 0.0f;
    float m_CurOffset = 0.0f;
    platform::Vec3 m_OriginalPos{0.0f};

    // Records the local position and clears the drift.
    void Init();
    // The drift plus offset stays strictly inside (-max, +max).
    bool CanTranslate(float offset) const;
    // Adds the offset to the drift (clamped) and places the layer at its position minus the drift in x.
    void ApplyOffset(float offset);
};

class ParallaxCardLayout : public velmo::VBehaviour {
public:
    static constexpr float PARALLAX_FACTOR = 1.5f;
    static constexpr const char* UPDATE_HANDLE_PREFIX = "ParallaxCardLayout: ";
    static constexpr int SEQUENCE_CAPACITY = 4;

    // The world title element inside the illustration; may be absent.
    platform::Ref<platform::ui::RectTransform> Title;
    // From the back (index 0) to the front; set in the template.
    std::vector<ParallaxPlane> m_ParallaxPlanes;

    // Creates the sequence list, initialises the planes, builds the sequences, then pauses or plays
    // them and enables or disables the tilt.
    virtual void Init(bool enableAnimations);

    bool EnableAnimations() const { return m_AnimationsEnabled; }
    void SetEnableAnimations(bool enabled);

    const std::vector<platform::tween::Sequence>& Sequences() const { return m_Sequences; }

protected:
    void DisposeSelf() override;
    // Adds the layout's looping sequences to m_Sequences.
    virtual void BuildSequences() = 0;
    // Extra tilt work after the planes moved; empty by default.
    virtual void ParallaxUpdate(float parallaxFactor);
    // Adds a sequence that turns the element by `degrees` about z and back, each way over
    // `halfPeriod`, relative to where it starts, for ever. Does nothing without an element.
    void AddSway(platform::Transform* element, float degrees, float halfPeriod,
                 platform::tween::Ease ease = platform::tween::Ease::InOutQuad);

    std::vector<platform::tween::Sequence> m_Sequences;

private:
    void HandleOnUpdate();
    void DisposeUpdateHandle();

    std::shared_ptr<velmo::UpdateHandle> m_UpdateHandle;
    bool m_AnimationsEnabled = false;
};

}  // namespace kvo::zeph
