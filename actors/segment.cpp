/*
 * Places a pooled track section and dresses it with pooled scenery. InitFromPool maps the
 * segment's slots by object name, takes the session, then walks the session's slot and decorative
 * pairs, borrowing a visual for each pair it keeps and parenting it to the slot. ResetToPool hands
 * the borrowed visuals back, so the two calls must be paired. The low-quality thinning relies on a
 * static counter shared by all segments.
 */
#include "actors/segment.hpp"

#include <stdexcept>

#include "actors/decorative_slot.hpp"
#include "actors/decorative_visual.hpp"
#include "app/local_settings.hpp"
#include "platform/core/log.hpp"
#include "platform/core/object.hpp"
#include "platform/core/reset.hpp"
#include "player/player_host.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/segment_definition.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/episode_session.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "run/sessions/game_session.hpp"
#include "run/sessions/segment_session.hpp"

namespace kvo::zeph {

int32_t Segment::s_DecorativeCount = 0;

void ResetSegmentDecorativeCount() {
    Segment::s_DecorativeCount = 0;
}

PLATFORM_RESET_HOOK(kvo_zeph_Segment) {
    ResetSegmentDecorativeCount();
}

namespace {
// Without a host or settings the answer is high quality, so nothing is thinned out.
bool IsHighQuality() {
    PlayerHost* host = PlayerHost::Current();
    if (!host) return true;
    std::shared_ptr<LocalSettings> settings = host->LocalSettings();
    return !settings || settings->IsHighQuality;
}
}  // namespace

int32_t Segment::DecorativeCount() {
    return s_DecorativeCount;
}

platform::Transform* Segment::Root() const {
    return GameDataManager() ? GameDataManager()->SegmentRoot.get() : nullptr;
}

void Segment::InitFromPool(std::shared_ptr<AbstractActorSession> session) {
    AbstractActor::InitFromPool(session);

    m_DecorativeParents.clear();
    for (DecorativeSlot* slot : sceneObject().getAllInChildren<DecorativeSlot>(true)) {
        const std::string& id = slot->transform().object().name();
        // emplace refuses a name already in the map, and a duplicate stops the placement, since a
        // slot ID must lead to one transform.
        if (!m_DecorativeParents.emplace(id, &slot->transform()).second)
            throw std::logic_error("[Segment] - Two decorative slots are named " + id);
    }

    m_SegmentSession = std::dynamic_pointer_cast<kvo::zeph::SegmentSession>(session);
    if (!m_SegmentSession)
        throw std::invalid_argument("[Segment] - A segment is placed with a SegmentSession");
    const std::shared_ptr<SegmentDefinition> definition = m_SegmentSession->Definition();
    m_ShouldIgnoreSplineRotation = definition && definition->Type != SegmentType::LINE;
    SetVirtualPositionX(m_SegmentSession->HorizontalOffset);

    const bool highQuality = IsHighQuality();
    const std::shared_ptr<EpisodeDefinition> episode =
        GameDataManager() && GameDataManager()->GameSession && GameDataManager()->GameSession->EpisodeSession
            ? GameDataManager()->GameSession->EpisodeSession->Definition
            : nullptr;
    for (const auto& [slotID, decorativeID] : m_SegmentSession->Decoratives) {
        if (!highQuality) {
            // Even counts are dropped: three entries take 0, 1 and 2 and only the second stays,
            // and the next segment goes on at 3, which stays. The count rises before the slot
            // lookup, so an entry with an unknown slot uses up a turn too.
            const int32_t taken = s_DecorativeCount++;
            if (taken % LOW_QUALITY_SPAWN_RATE == 0) continue;
        }
        auto parent = m_DecorativeParents.find(slotID);
        if (parent == m_DecorativeParents.end()) {
            platform::log::warning("Decorative Parents contains no slotID for " + slotID + " on segment " +
                                   (definition ? definition->ID : std::string()));
            continue;
        }
        // Checked inside the loop, so a segment with no decoratives to place needs no episode.
        if (!episode) throw std::logic_error("[Segment] - Decoratives need the run's episode");
        DecorativeVisual* decorative =
            GameAssetManager()->GetDecorative(episode->GetDecorativeDefinitionByID(decorativeID));
        platform::Transform& t = decorative->transform();
        // The visual may still carry the pose of its last slot, so the local pose is reset after
        // parenting, relative to the new slot.
        t.setParent(parent->second, false);
        t.setLocalPosition(platform::Vec3(0.0f));
        t.setLocalRotation(platform::identityQuat());
        t.setLocalScale(platform::Vec3(1.0f));
        m_Decoratives.push_back(decorative);
        if (episode->BatchDecoratives) decorative->SetupStaticBatch();
    }
}

void Segment::ResetToPool() {
    for (DecorativeVisual* decorative : m_Decoratives) GameAssetManager()->ReturnDecorative(decorative);
    m_Decoratives.clear();
    m_DecorativeParents.clear();
    AbstractActor::ResetToPool();
}

}  // namespace kvo::zeph
