/*
 * Places an episode card, owns its illustration layout and builds its flight between two offsets.
 * Init places the root first and then, if the subclass wants a background, creates the layout,
 * whose title is moved under the card's own title root one frame later. The locked and focused
 * flags may change before or after that, since they are kept on the card and passed to the layout
 * when it exists. Positions are written as DefaultAnchoredPosition plus an offset, so that field
 * has to be set before Init places the card.
 */
#include "ui/menu/abstract_episode_card.hpp"

#include "framework/assets/asset_manager.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"
#include "platform/tween/ease.hpp"
#include "platform/tween/tween.hpp"
#include "run/definitions/episode_definition.hpp"
#include "ui/menu/parallax_card_layout.hpp"

namespace kvo::zeph {

namespace {
// One value for all cards. Changing it does not touch cards already placed; they pick it up at
// their next UpdateTransform.
float g_Scale = 1.0f;
}  // namespace

// The scale lives outside the cards and outlasts them, so the reset hook has to put it back to 1.
PLATFORM_RESET_HOOK(abstract_episode_card) {
    g_Scale = 1.0f;
}

float AbstractEpisodeCard::Scale() {
    return g_Scale;
}

void AbstractEpisodeCard::SetScale(float scale) {
    g_Scale = scale;
}

void AbstractEpisodeCard::SetIsLocked(bool locked) {
    if (locked == m_IsLocked) return;
    m_IsLocked = locked;
    UpdateCardLayout();
}

void AbstractEpisodeCard::SetIsFocused(bool focused) {
    if (focused == m_IsFocused) return;
    m_IsFocused = focused;
    UpdateCardLayout();
}

void AbstractEpisodeCard::UpdateCardLayout() {
    // Without a layout the flags are still stored, and Init reads them when it creates one.
    if (m_EpisodeCardLayout) m_EpisodeCardLayout->SetEnableAnimations(m_IsFocused && !m_IsLocked);
}

void AbstractEpisodeCard::Init(std::shared_ptr<EpisodeDefinition> episode) {
    m_EpisodeDefinition = std::move(episode);
    UpdateTransform();
    // Comes after UpdateTransform, so a card without an episode or background is still scaled and
    // placed.
    if (!ShouldLoadParallaxBackground() || !m_EpisodeDefinition) return;
    auto* layout = velmo::AssetManager::Instance()->CreateUnmanagedComponent<ParallaxCardLayout>(
        m_EpisodeDefinition->SelectionCardKey);
    if (!layout) return;
    if (m_ParallaxRoot) layout->sceneObject().transform().setParent(&m_ParallaxRoot->transform(), false);
    // Flags set before the layout existed never reached it, so their current state is passed here.
    layout->Init(!m_IsLocked && m_IsFocused);
    m_EpisodeCardLayout = layout;
    m_Title = layout->Title;
    if (!m_Title) return;
    if (!ShouldShowEpisodeTitle()) {
        m_Title->object().setActive(false);
        return;
    }
    // The card may be gone by the next frame, so the callback holds a Ref and checks it. The title
    // is checked again too, because ClearEpisodeCardLayout may have run in between.
    platform::Ref<AbstractEpisodeCard> self(this);
    velmo::UpdateHandle::CallNextFrame([self] {
        AbstractEpisodeCard* card = self.get();
        if (!card || !card->m_Title || !card->m_TitleRoot) return;
        card->m_Title->transform().setParent(&card->m_TitleRoot->transform(), false);
        card->m_Title->setAnchoredPosition(platform::Vec2(0.0f));
    });
}

// Two tweens run side by side in each half: one along the path, one for the lift. From (0,0) to
// (100,0) with stackIndex 2, mid is (50,0) and peak is (0,60), so the card is offset by (50,60)
// after 0.5 s and by (100,0) after 1 s. With forward false the same path runs from the end offset
// to the start offset. A stackIndex of 0 gives a flat flight.
platform::tween::Sequence AbstractEpisodeCard::Transition(platform::Vec2 startOffset,
                                                          platform::Vec2 endOffset, bool forward,
                                                          int stackIndex) {
    namespace tw = platform::tween;
    const platform::Vec2 start = forward ? startOffset : endOffset;
    const platform::Vec2 end = forward ? endOffset : startOffset;
    const platform::Vec2 mid = (start + end) / 2.0f;
    const platform::Vec2 peak(0.0f, BOUNCE_HEIGHT_PER_CARD * float(stackIndex));
    // The running offset and arc, shared by the four steps.
    auto state = std::make_shared<std::pair<platform::Vec2, platform::Vec2>>(start, platform::Vec2(0.0f));
    platform::Ref<AbstractEpisodeCard> self(this);
    // Adds both parts on every write; if each tween set the position from its own part alone, they
    // would overwrite each other.
    const auto place = [self, state] {
        if (AbstractEpisodeCard* card = self.get(); card && card->m_Root)
            card->m_Root->setAnchoredPosition(card->DefaultAnchoredPosition + state->first + state->second);
    };
    const auto offsetTo = [state, place](platform::Vec2 to, float time, tw::Ease ease) {
        return tw::to([state] { return state->first; },
                      [state, place](platform::Vec2 v) {
                          state->first = v;
                          place();
                      },
                      to, time)
            .ease(ease);
    };
    const auto arcTo = [state, place](platform::Vec2 to, float time, tw::Ease ease) {
        return tw::to([state] { return state->second; },
                      [state, place](platform::Vec2 v) {
                          state->second = v;
                          place();
                      },
                      to, time)
            .ease(ease);
    };
    const float half = TRANSITION_TIME / 2.0f;
    tw::Sequence sequence = tw::sequence();
    sequence.target(this);
    // InQuad followed by OutQuad meets at equal speed at mid, so the path does not stall there,
    // while the arc's OutSine and InSine slow to rest at the peak. Each join must follow its own
    // append to share that half.
    sequence.append(offsetTo(mid, half, tw::Ease::InQuad).target(this));
    sequence.join(arcTo(peak, half, tw::Ease::OutSine).target(this));
    sequence.append(offsetTo(end, half, tw::Ease::OutQuad).target(this));
    sequence.join(arcTo(platform::Vec2(0.0f), half, tw::Ease::InSine).target(this));
    return sequence;
}

void AbstractEpisodeCard::Reset() {
    if (ParallaxCardLayout* layout = m_EpisodeCardLayout.get()) layout->Dispose();
    m_EpisodeCardLayout = nullptr;
}

void AbstractEpisodeCard::UpdateTransform() {
    if (!m_Root) return;
    m_Root->setLocalScale(platform::Vec3(g_Scale));
    m_Root->setAnchoredPosition(DefaultAnchoredPosition);
}

void AbstractEpisodeCard::SetOffset(platform::Vec2 offset) {
    if (m_Root) m_Root->setAnchoredPosition(DefaultAnchoredPosition + offset);
}

void AbstractEpisodeCard::ClearEpisodeCardLayout() {
    // Once moved under m_TitleRoot the title is no longer a child of the layout, so disposing the
    // layout would leave it behind.
    if (m_Title) platform::destroy(&m_Title->object());
    m_Title = nullptr;
    if (ParallaxCardLayout* layout = m_EpisodeCardLayout.get()) layout->Dispose();
    m_EpisodeCardLayout = nullptr;
}

void AbstractEpisodeCard::DisposeSelf() {
    ClearEpisodeCardLayout();
    VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
