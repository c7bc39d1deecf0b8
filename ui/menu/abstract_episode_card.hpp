#pragma once
// Base of the episode select's cards: the card's scale and resting place, its flight between the
// two carousels, its locked and focused flags and the illustration layout it owns, whose
// animations run only while the card is focused and unlocked.
#include <memory>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/ui/rect_transform.hpp"

namespace kvo::zeph {

class CanvasCull;
class EpisodeDefinition;
class ParallaxCardLayout;

class AbstractEpisodeCard : public velmo::VBehaviour {
public:
    // The card's design size in canvas units.
    static constexpr platform::Vec2 SIZE{627.5f, 962.0f};
    // The height of one stacked stage frame.
    static constexpr float FRAME_WIDTH = 8.0f;
    static constexpr float TRANSITION_TIME = 1.0f;
    static constexpr float BOUNCE_HEIGHT_PER_CARD = 30.0f;

    // The uniform scale of every card; set by the episode select before it builds any card.
    static float Scale();
    static void SetScale(float scale);

    // Set in the template.
    platform::Ref<platform::ui::RectTransform> m_Root;
    platform::Ref<platform::ui::RectTransform> m_ParallaxRoot;
    platform::Ref<platform::ui::RectTransform> m_TitleRoot;
    platform::Ref<CanvasCull> m_CanvasCull;

    CanvasCull* Culling() const { return m_CanvasCull.get(); }
    const std::shared_ptr<EpisodeDefinition>& Episode() const { return m_EpisodeDefinition; }

    // The root's resting anchored position.
    platform::Vec2 DefaultAnchoredPosition{0.0f};

    bool IsLocked() const { return m_IsLocked; }
    void SetIsLocked(bool locked);
    bool IsFocused() const { return m_IsFocused; }
    void SetIsFocused(bool focused);

    virtual bool ShouldShowEpisodeTitle() const = 0;
    virtual bool ShouldLoadParallaxBackground() const = 0;
    // Disposes the layout, if any.
    virtual void Reset();

    // Keeps the world, places the card and, when the card loads one, builds the world's
    // illustration under the parallax root (the title moves above the card a frame later).
    void Init(std::shared_ptr<EpisodeDefinition> episode);
    // The flight between the carousels: two halves of TRANSITION_TIME / 2 along the offsets (swapped
    // when not forward), lifted by BOUNCE_HEIGHT_PER_CARD per stack level at half time.
    platform::tween::Sequence Transition(platform::Vec2 startOffset, platform::Vec2 endOffset, bool forward,
                                         int stackIndex);
    // Root scale = Scale, root position = DefaultAnchoredPosition.
    void UpdateTransform();
    // Root position = DefaultAnchoredPosition + offset.
    void SetOffset(platform::Vec2 offset);
    // Destroys the moved title, then disposes the layout.
    void ClearEpisodeCardLayout();

protected:
    void DisposeSelf() override;
    // Layout animations on exactly while focused and unlocked.
    void UpdateCardLayout();

    std::shared_ptr<EpisodeDefinition> m_EpisodeDefinition;
    platform::Ref<ParallaxCardLayout> m_EpisodeCardLayout;
    platform::Ref<platform::ui::RectTransform> m_Title;
    bool m_IsLocked = false;
    bool m_IsFocused = false;
};

}  // namespace kvo::zeph
