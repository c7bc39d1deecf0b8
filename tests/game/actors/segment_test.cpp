/*
 * Takes segments from the pools and checks how their decoratives are placed, thinned out in low
 * quality and given back. A test sets the quality first, builds a session that assigns decoratives
 * to slots, and then lets the pool set up a segment from it. Low quality relies on a static count
 * that runs on from segment to segment, so the order in which segments are taken matters there.
 */
#include <gtest/gtest.h>

#include "actors/decorative_visual.hpp"
#include "actors/segment.hpp"
#include "app/local_settings.hpp"
#include "platform/core/reset.hpp"
#include "platform/render/renderer.hpp"
#include "run/definitions/segment_decorative_slot_definition.hpp"
#include "run/sessions/segment_session.hpp"
#include "tests/game/actors/actor_world_test.hpp"

namespace kvo::zeph::test {
namespace {

class SegmentTest : public ActorWorldTest {
protected:
    static constexpr const char* STRAIGHT = "segment_city_street_straight";

    // The first slots of the straight street, each with its first valid decorative.
    std::shared_ptr<SegmentSession> SessionWith(size_t entries, const std::string& missingSlot = {}) {
        auto definition = content->GetSegmentDefinitionByID(STRAIGHT);
        auto result = std::make_shared<SegmentSession>(definition);
        size_t added = 0;
        for (const auto& [slotID, slot] : definition->DecorativeSlots) {
            if (added == entries) break;
            // The unknown slot is added just before the second real one, so it needs at least two
            // entries to appear. It is not counted in added.
            if (added == 1 && !missingSlot.empty())
                result->AddDecorativeToSlot(missingSlot, slot->ValidDecoratives.front());
            result->AddDecorativeToSlot(slotID, slot->ValidDecoratives.front());
            ++added;
        }
        // Fails if the street's layout has fewer slots than the test asked for.
        EXPECT_EQ(added, entries);
        return result;
    }
    // Swaps in a new settings object. The tests call it before they take a segment, because
    // placement depends on the quality.
    void SetHighQuality(bool value) {
        auto settings = std::make_shared<LocalSettings>();
        settings->IsHighQuality = value;
        app().SetLocalSettings(settings);
    }
};

TEST_F(SegmentTest, StraightSegmentsFollowTheSplinesRotationAndCurvedOnesDoNot) {
    for (const auto& [id, ignores] :
         {std::pair{"segment_city_street_straight", false}, std::pair{"segment_city_street_bend", true}}) {
        SCOPED_TRACE(id);
        auto definition = content->GetSegmentDefinitionByID(id);
        auto segmentSession = std::make_shared<SegmentSession>(definition);
        segmentSession->HorizontalOffset = 1.5f;
        Segment* segment = pools().GetSegment(segmentSession);
        EXPECT_EQ(segment->ShouldIgnoreSplineRotation(), ignores);
        // The session's horizontal offset must arrive in the segment unchanged.
        EXPECT_EQ(segment->VirtualPositionX(), 1.5f);
        pools().ReturnSegment(segment);
    }
}

TEST_F(SegmentTest, InHighQualityEveryDecorativeIsPlacedOnItsSlot) {
    SetHighQuality(true);
    Segment* segment = pools().GetSegment(SessionWith(3));
    ASSERT_EQ(segment->Decoratives().size(), 3u);
    // High quality places everything and leaves the low-quality count alone.
    EXPECT_EQ(Segment::DecorativeCount(), 0);
    for (DecorativeVisual* decorative : segment->Decoratives()) {
        EXPECT_TRUE(segment->DecorativeParents().contains(decorative->transform().parent()->object().name()));
        EXPECT_EQ(decorative->transform().localPosition(), platform::Vec3(0.0f));
        // Scenery always shows its fade materials.
        auto* renderer = decorative->sceneObject().getInChildren<platform::render::Renderer>();
        EXPECT_EQ(renderer->sharedMaterial()->name(), "City_Atlas_DistanceFade");
    }
}

TEST_F(SegmentTest, InLowQualityEveryOtherDecorativeIsKeptAcrossSegments) {
    SetHighQuality(false);
    // The result depends on whether the count is odd or even, so it has to start at 0.
    ASSERT_EQ(Segment::DecorativeCount(), 0);
    Segment* first = pools().GetSegment(SessionWith(1));
    EXPECT_TRUE(first->Decoratives().empty());
    Segment* second = pools().GetSegment(SessionWith(3));
    // The count decides what stays: 0 drops the first segment's decorative, then 1, 2 and 3 keep,
    // drop and keep. Starting again per segment would have kept just the middle one.
    ASSERT_EQ(second->Decoratives().size(), 2u);
    auto slotOf = [](DecorativeVisual* d) { return d->transform().parent()->object().name(); };
    const auto& slots = second->SegmentSession()->Decoratives;
    EXPECT_EQ(slotOf(second->Decoratives()[0]), slots.begin()->first);
    EXPECT_EQ(slotOf(second->Decoratives()[1]), std::next(slots.begin(), 2)->first);
    EXPECT_EQ(Segment::DecorativeCount(), 4);
    // The statics' reset starts the count over.
    platform::reset::runAll();
    EXPECT_EQ(Segment::DecorativeCount(), 0);
}

TEST_F(SegmentTest, UnknownSlotIsWarnedAboutAndTheOthersArePlaced) {
    SetHighQuality(true);
    Segment* segment = pools().GetSegment(SessionWith(2, "slot_nowhere"));
    EXPECT_EQ(segment->Decoratives().size(), 2u);
    EXPECT_TRUE(logs().contains("Decorative Parents contains no slotID for slot_nowhere on segment " +
                                std::string(STRAIGHT)));
}

TEST_F(SegmentTest, DecorativeNamedByNoEpisodeRecordFailsAndTheSegmentStaysInItsPool) {
    SetHighQuality(true);
    auto definition = content->GetSegmentDefinitionByID(STRAIGHT);
    auto broken = std::make_shared<SegmentSession>(definition);
    // The session accepts the unknown ID; it is the setup of the segment that throws.
    broken->AddDecorativeToSlot(definition->DecorativeSlots.begin()->first, "decorative_nowhere");
    // Read before the attempt, so an equal count afterwards shows that the failed setup did not
    // cost the pool a segment.
    const int stored = pools().SegmentPool()->StoredCount();
    EXPECT_THROW(pools().GetSegment(broken), std::out_of_range);
    EXPECT_EQ(pools().SegmentPool()->StoredCount(), stored);
}

TEST_F(SegmentTest, ReturnedSegmentGivesItsDecorativesBack) {
    SetHighQuality(true);
    Segment* segment = pools().GetSegment(SessionWith(3));
    // A copy, because the segment's own list is emptied when it is returned.
    std::vector<DecorativeVisual*> placed = segment->Decoratives();
    // The changed scale shows that a visual is reset on its way back and not just hidden.
    placed.front()->transform().setLocalScale(platform::Vec3(2.0f));
    const std::string key = placed.front()->Definition()->VisualTemplateID;
    const int stored = pools().StoredVisualCount(key);
    pools().ReturnSegment(segment);
    EXPECT_TRUE(segment->Decoratives().empty());
    // At least one more, since several of the three decoratives may share this visual key.
    EXPECT_GE(pools().StoredVisualCount(key), stored + 1);
    for (DecorativeVisual* decorative : placed) {
        // The pointers are still used after the return: the visuals are switched off and stored in
        // their pool.
        EXPECT_FALSE(decorative->sceneObject().activeSelf());
        EXPECT_EQ(decorative->transform().localScale(), platform::Vec3(1.0f));
    }
}

}  // namespace
}  // namespace kvo::zeph::test
