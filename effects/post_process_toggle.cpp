/*
 * Sets the enabled state of a bloom component from the player's quality setting. The setting is
 * read only in onEnable, so a later change takes effect at the next enable.
 */
#include "effects/post_process_toggle.hpp"

#include "app/local_settings.hpp"
#include "effects/bloom_post_process.hpp"
#include "platform/core/object.hpp"
#include "player/player_host.hpp"

namespace kvo::zeph {

void PostProcessToggle::onCreate() {
    if (!m_Bloom) m_Bloom = object().get<BloomPostProcess>();
}

void PostProcessToggle::onEnable() {
    PlayerHost* host = PlayerHost::Current();
    // Without a host, bloom or settings, the bloom keeps its current state.
    if (!host || !m_Bloom) return;
    std::shared_ptr<kvo::zeph::LocalSettings> settings = host->LocalSettings();
    if (!settings) return;
    m_Bloom->setEnabled(settings->IsHighQuality);
}

}  // namespace kvo::zeph
