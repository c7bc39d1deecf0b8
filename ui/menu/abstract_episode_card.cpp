#include "ui/menu/abstract_episode_card.hpp"

#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"
#include "ui/menu/parallax_card_layout.hpp"

namespace kvo::zeph {

namespace {
float g_Scale = 1.0f;
}  // namespace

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
    if (m_EpisodeCardLayout) m_EpisodeCardLayout->SetEnableAnimations(m_IsFocused && !m_IsLocked);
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
