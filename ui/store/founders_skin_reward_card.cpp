/*
 * Shows a single panel that pays out on the claim tap and reports back when its fade-out ends.
 * Init prepares the panel, starts the animations and registers the button. HandleClaimPressed
 * grants the skin first and then fades, so the grant does not depend on the animation finishing.
 * DisposeSelf stops whatever is still running.
 */
#include "ui/store/founders_skin_reward_card.hpp"

#include "app/zeph_application.hpp"
#include "framework/delayed/update_handle.hpp"
#include "framework/locale/locale_manager.hpp"
#include "player/data/user_data.hpp"
#include "ui/store/founders_skin_reward_card_item.hpp"
#include "ui/store/reward_card_motion.hpp"

namespace kvo::zeph {

namespace {

// Without an app or a locale manager the label shows the key itself.
void SetCopy(const platform::Ref<platform::ui::Text>& label, const std::string& key) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (label) label->setText(app && app->m_LocaleManager ? app->m_LocaleManager->GetCopy(key) : key);
}

}  // namespace

void FoundersSkinRewardCard::Init() {
    if (!m_UpdateHandle) m_UpdateHandle = RewardCardMotion::CreateSpinner(m_Rays, RAY_ROTATION_SPEED);
    if (m_GlowParticles) m_GlowParticles->stop();
    // Made active but invisible, so the texts below are in place before the fade-in starts.
    if (m_CanvasGroup) {
        m_CanvasGroup->object().setActive(true);
        m_CanvasGroup->setAlpha(0.0f);
    }
    SetCopy(m_HeaderText, "CP_REWARD_FOUNDERS_SKIN_HEADER");
    SetCopy(m_BtnText, "CP_REWARD_FOUNDERS_SKIN_BUTTON");
    SetCopy(m_DefinitionText, "CP_REWARD_FOUNDERS_SKIN_DEFINITION");
    if (m_RewardCardItem)
        m_PulseSequence = RewardCardMotion::Pulse(this, &m_RewardCardItem->sceneObject().transform(),
                                                  PULSE_OUT_SCALE, PULSE_IN_SCALE, PULSE_DURATION);
    m_PanelFade = RewardCardMotion::Fade(this, m_CanvasGroup.get(), 1.0f);
    if (m_CollectBtn) m_CollectBtn->onClick.add(this, &FoundersSkinRewardCard::HandleClaimPressed);
    if (m_GlowParticles) m_GlowParticles->play();
}

void FoundersSkinRewardCard::HandleClaimPressed() {
    // Removed first, so a second tap during the fade-out has no effect.
    if (m_CollectBtn) m_CollectBtn->onClick.remove(this, &FoundersSkinRewardCard::HandleClaimPressed);
    ZEPHApplication* app = ZEPHApplication::Instance();
    // The flag is set only when user data exists to take the skin; otherwise the panel still
    // closes, without a grant.
    if (!m_WasInitialAwarded && app && app->UserDataIsInitialized()) {
        m_WasInitialAwarded = true;
        app->UserData()->GiveCharacterSkin(FOUNDERS_SKIN_ID);
    }
    KillPulse();
    if (m_GlowParticles) m_GlowParticles->stop();
    m_PanelFade.kill();
    auto token = lifeToken();
    m_PanelFade = RewardCardMotion::Fade(this, m_CanvasGroup.get(), 0.0f, [this, token] {
        // The token is checked before IsDisposed, because the fade can end after the card itself
        // is gone.
        if (platform::isLive(token) && !IsDisposed()) Complete();
    });
}

void FoundersSkinRewardCard::KillPulse() {
    RewardCardMotion::KillPulse(m_PulseSequence,
                                m_RewardCardItem ? &m_RewardCardItem->sceneObject().transform() : nullptr);
}

void FoundersSkinRewardCard::DisposeSelf() {
    // Emptied first, so the teardown cannot notify the owner.
    OnDone.clear();
    if (m_CollectBtn) m_CollectBtn->onClick.remove(this, &FoundersSkinRewardCard::HandleClaimPressed);
    m_PanelFade.kill();
    if (m_UpdateHandle) {
        m_UpdateHandle->Dispose();
        m_UpdateHandle = nullptr;
    }
    if (m_GlowParticles) {
        m_GlowParticles->stop();
        m_GlowParticles->clear();
    }
    KillPulse();
    velmo::VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
