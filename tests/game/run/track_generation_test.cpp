/*
 * Plays seeded runs and checks the track they generate, the ground heights over platforms, and how
 * a run fails on bad content. The track tests set the character to a high speed, step frame by
 * frame, and compare what the director places and queues on the spline with the content's
 * definitions. The height tests skip the spawner: they hand platforms straight to the director and
 * query it, against fixed numbers or a simple model walked alongside. These tests need a started
 * run before they touch the director or registry, while the bad-content tests must change the
 * shared definition before their run begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "actors/character.hpp"
#include "actors/segment.hpp"
#include "app/app_data.hpp"
#include "platform/math/math_util.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/definitions/episode_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/definitions/initial_setup_definition.hpp"
#include "run/definitions/route_definition.hpp"
#include "run/definitions/segment_definition.hpp"
#include "run/director/gameplay_director.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/character_session.hpp"
#include "run/sessions/route_session.hpp"
#include "run/sessions/segment_session.hpp"
#include "run/timing/game_timer.hpp"
#include "run/track/environment_spline.hpp"
#include "tests/game/run/run_test.hpp"

namespace kvo::zeph::test {
namespace {

// Both depths are taken at the moment of placement. The track shifts with each advance, so values
// read at different times could not be compared.
struct Placement {
    std::string SegmentID;
    float VirtualZ;
    float ExpectedVirtualZ;
};

class TrackGenerationTest : public RunTest, public ::testing::WithParamInterface<EpisodeType> {};

// About one track advance a frame, for a long stretch of track: every placed segment may follow
// the one before it, every route the one before it, and each advance adds one point.
TEST_P(TrackGenerationTest, LongRunKeepsSuccessorsNextRoutesAndOnePointPerAdvance) {
    ASSERT_TRUE(StartRun(GetParam()));
    GameplayDirector& director = *world().Director();
    EnvironmentSpline& spline = *registry().Spline;
    const GameDefinition& content = *world().Session()->Definition;
    // Fast enough for about one advance a frame, which leaves the 1500 frames below a good margin
    // over the 1000 advances demanded.
    registry().Character->Session()->Speed = 140.0f;

    std::vector<Placement> placements;
    // The last segment of the initial set-up is the one that the first recorded placement has to
    // join on to.
    const Segment* previous = director.LastSegment();
    float previousLength = director.LastSegment()->SegmentSession()->Definition()->VirtualLength;
    director.OnAddActorToEnvironment.add([&](AbstractActor* actor) {
        // The pattern spawner's items come the same way.
        auto* segment = dynamic_cast<Segment*>(actor);
        if (!segment) return;
        // The expected depth is where the previous segment ends right now: one at 100 with length
        // 25 puts the next at 125. It must be worked out before previous moves on to the new
        // segment.
        placements.push_back({segment->SegmentSession()->Definition()->ID, segment->VirtualPositionZ(),
                              previous->VirtualPositionZ() + previousLength});
        previous = segment;
        previousLength = segment->SegmentSession()->Definition()->VirtualLength;
    });
    std::vector<std::string> routes = {director.ActiveRouteSession()->Definition->ID};
    int advances = 0;
    size_t placedBefore = 0;
    // Compares the placements with their number at the advance before. The list only grows, so the
    // unsigned difference can't wrap.
    registry().Character->OnTriggerNextSegment.add([&] {
        ++advances;
        EXPECT_LE(placements.size() - placedBefore, 1u) << "one placement per advance";
        placedBefore = placements.size();
    });
    // The initial set-up may hold more segments than the bound worked out at the end, so its count
    // serves as a second limit.
    const size_t segmentsLiveAtStart = world().GetActorsOfType(ActorType::SEGMENT).size();

    for (int frame = 0; frame < 1500; ++frame) {
        StepRun(1);
        // The active route is sampled once a frame. Until the first placement it is added each
        // time, and the repeats are removed before the check.
        if (director.ActiveRouteSession()->Definition->ID != routes.back() || placements.empty())
            routes.push_back(director.ActiveRouteSession()->Definition->ID);
        // 77 points make 76 parts of 2.5, which is the length of 190. Both stay fixed because a
        // point leaves the spline for each one that joins it.
        ASSERT_EQ(spline.Points().size(), 77u);
        ASSERT_FLOAT_EQ(spline.Length(), 190.0f);
    }
    // Without these minimums the loops below could pass after checking little or nothing.
    EXPECT_GT(advances, 1000);
    ASSERT_GT(placements.size(), 50u);

    for (size_t i = 0; i < placements.size(); ++i)
        EXPECT_NEAR(placements[i].VirtualZ, placements[i].ExpectedVirtualZ, 1e-3f) << "placement " << i;
    for (size_t i = 1; i < placements.size(); ++i) {
        // Looks up the followers that the content allows for the segment placed just before.
        // Placement 0 has no recorded predecessor, so the loop starts at 1.
        const auto& allowed =
            content.GetSegmentDefinitionByID(placements[i - 1].SegmentID)->ValidNextSegments;
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), placements[i].SegmentID), allowed.end())
            << placements[i].SegmentID << " after " << placements[i - 1].SegmentID;
    }
    const EpisodeDefinition& episode = *world().Session()->EpisodeSession->Definition;
    // Removes neighbouring repeats only: A A B B A becomes A B A, so a route that returns later is
    // still checked against the one before it.
    routes.erase(std::unique(routes.begin(), routes.end()), routes.end());
    for (size_t i = 1; i < routes.size(); ++i) {
        const auto& next = episode.GetRouteDefinitionByID(routes[i - 1])->ValidNextRoutes;
        EXPECT_NE(std::find(next.begin(), next.end(), routes[i]), next.end())
            << routes[i] << " after " << routes[i - 1];
    }
    // Culled segments go back to their pool and come out again: the live count stays bounded by
    // what fits between the cull line and the end of the usable spline.
    float shortest = previousLength;
    // The shortest segment gives the highest number that can fit, which makes the bound hold for
    // any mix of the placed ones.
    for (const Placement& placement : placements)
        shortest = std::min(shortest, content.GetSegmentDefinitionByID(placement.SegmentID)->VirtualLength);
    // Rounded up, with one more for a segment lying across an edge. A usable length of 150 and a
    // shortest segment of 20 would give 8 + 1 = 9.
    const size_t fitting = size_t(std::ceil(spline.UsableLength() / shortest)) + 1;
    EXPECT_LE(world().GetActorsOfType(ActorType::SEGMENT).size(), std::max(segmentsLiveAtStart, fitting));
}

// Each generated segment queues floor(length / part) points one part apart: straight on for a LINE
// segment; for a SPLINE one the first two straight on and the rest pulled to the same side.
TEST_P(TrackGenerationTest, SegmentsQueueTheirPointsStraightOrCurved) {
    ASSERT_TRUE(StartRun(GetParam()));
    GameplayDirector& director = *world().Director();
    EnvironmentSpline& spline = *registry().Spline;
    registry().Character->Session()->Speed = 140.0f;
    // Reads the spline's points and the queue behind them as one sequence. With 77 points on the
    // spline, index 76 is its last and index 77 the first one queued. There is no range check, so
    // the index must stay below the sum of both.
    auto pointAt = [&spline](int index) {
        const int onSpline = int(spline.Points().size());
        return index < onSpline ? spline.Points()[size_t(index)]
                                : spline.PendingPoints()[size_t(index - onSpline)];
    };
    // Slot 1 counts SPLINE segments and slot 0 the others.
    int checked[2] = {0, 0};
    // Kept just to notice a change of segment by its address; it is never dereferenced and doesn't
    // keep the session alive.
    const SegmentSession* seen = director.LastSegmentSession().get();
    // At least 600 frames, then on until both kinds have been checked: the route draws of one seed
    // can give a long stretch of routes with only one kind.
    for (int frame = 0; frame < 3000 && (frame < 600 || checked[0] == 0 || checked[1] == 0); ++frame) {
        // Needed from before the step, to tell how many points the step queued.
        const size_t pendingBefore = spline.PendingPoints().size();
        StepRun(1);
        const SegmentSession* last = director.LastSegmentSession().get();
        if (last == seen) continue;
        seen = last;
        const SegmentDefinition& segment = *last->Definition();
        // The cast drops the remainder: a length of 23 gives 9 points, not 9.2.
        const int n = int(segment.VirtualLength / 2.5f);
        // An advance also moves one point from the queue to the spline, which is why 1 is added
        // back below. With 10 queued before and a segment of 8 points, 17 remain, and 17 + 1 - 10
        // = 8. No advance, or a second segment, breaks the equation and the segment is skipped.
        const int total = int(spline.Points().size() + spline.PendingPoints().size());
        // Only a segment whose points are all still queued, after one advance that made only it.
        if (int(spline.PendingPoints().size()) < n + 1 ||
            spline.PendingPoints().size() + 1 - pendingBefore != size_t(n))
            continue;
        // The new points are the last n of the sequence: of 94 points with n = 8 they start at
        // index 86. The two before them, 84 and 85, give the heading with which the segment
        // begins.
        const int first = total - n;
        const platform::Vec3 before = pointAt(first - 1);
        const platform::Vec3 d0 = platform::normalized(before - pointAt(first - 2));
        for (int k = 0; k < n; ++k) {
            // For k = 0 this is the step from the previous segment's last point, so the joint is
            // checked too.
            const platform::Vec3 step = pointAt(first + k) - pointAt(first + k - 1);
            // Holds on curves as well: a pull turns a step but must not stretch it.
            EXPECT_NEAR(platform::magnitude(step), 2.5f, 1e-3f) << segment.ID << " point " << k;
            const bool straight = segment.Type == SegmentType::LINE || k < 2;
            if (straight) {
                // Compares whole vectors, so a step of the right length in another direction
                // fails.
                EXPECT_NEAR(platform::distance(step, d0 * 2.5f), 0.0f, 1e-3f) << segment.ID << " point " << k;
            }
        }
        // A curve needs at least 3 points to show, as the first two go straight on.
        if (segment.Type == SegmentType::SPLINE && n >= 3) {
            const platform::Vec3 side = platform::cross(d0, EnvironmentSpline::VECTOR3_UP);
            // Measures how far the last point lies to the side of where a straight segment would
            // have ended, 20 units ahead for n = 8. Its sign tells the side, and either one will
            // do.
            const float pull =
                platform::dot(pointAt(first + n - 1) - (before + d0 * (2.5f * float(n))), side);
            EXPECT_GT(std::abs(pull), 1e-3f) << segment.ID << " is pulled sideways";
        }
        ++checked[segment.Type == SegmentType::SPLINE ? 1 : 0];
    }
    // Segments can be skipped above, so these make sure that both kinds were really measured.
    EXPECT_GT(checked[0], 0) << "LINE segments checked";
    EXPECT_GT(checked[1], 0) << "SPLINE segments checked";
}

INSTANTIATE_TEST_SUITE_P(Worlds, TrackGenerationTest,
                         ::testing::Values(EpisodeType::CITY, EpisodeType::JUNKYARD, EpisodeType::LIBRARY,
                                           EpisodeType::PIRATE),
                         [](const ::testing::TestParamInfo<EpisodeType>& info) {
                             return EnumMemberName(info.param);
                         });

class GroundHeightTest : public RunTest {
protected:
    // Passes a platform to the director's own handler, as a registration during play would. Each
    // end is a pair of depth and height, in that order. Needs a started run, since it reaches for
    // the director.
    std::shared_ptr<PlatformDataVO> Platform(Lane lane, float startZ, float startHeight, float endZ,
                                             float endHeight) {
        auto data = std::make_shared<PlatformDataVO>();
        data->Lane = lane;
        data->Start = {startZ, startHeight};
        data->End = {endZ, endHeight};
        world().Director()->HandleOnRegisterPlatformData(data);
        return data;
    }
};

TEST_F(GroundHeightTest, RampsInterpolateInTheirLaneAndExpiredOnesAreDropped) {
    ASSERT_TRUE(StartRun());
    GameplayDirector& director = *world().Director();
    const float characterZ = registry().Character->VirtualPositionZ();
    Platform(Lane::LEFT, characterZ - 40.0f, 1.0f, characterZ - 26.0f, 1.0f);  // ended 26 behind
    // Two ramps overlap from 15 to 20. At 15 the first is halfway from 0 to 2 and answers 1,
    // though the second covers that point with 5; at 25 the second is alone and answers 5. The
    // query at -30 lies within the left ramp, yet gets 0 because that one has expired.
    Platform(Lane::MIDDLE, characterZ + 10.0f, 0.0f, characterZ + 20.0f, 2.0f);
    Platform(Lane::MIDDLE, characterZ + 15.0f, 5.0f, characterZ + 30.0f, 5.0f);

    struct Case {
        float z;
        Lane lane;
        float height;
    };
    for (const Case& c :
         {Case{characterZ + 15.0f, Lane::MIDDLE, 1.0f}, Case{characterZ + 25.0f, Lane::MIDDLE, 5.0f},
          Case{characterZ + 15.0f, Lane::RIGHT, 0.0f}, Case{characterZ - 30.0f, Lane::LEFT, 0.0f},
          Case{characterZ + 10.0f, Lane::MIDDLE, 0.0f}})
        EXPECT_FLOAT_EQ(director.GetGroundHeightAtVirtualZ(c.z, c.lane), c.height)
            << c.z << " lane " << int(c.lane);
    EXPECT_EQ(director.PlatformDataCount(), 2u) << "the expired ramp went with the first query";

    const float queuedZ = characterZ + 10.0f;
    // Raising the event by hand makes one advance, which moves the ramp's start back by 2.5. Five
    // units past the new start is halfway up, so 1. Had the ramp stayed, the same point would be a
    // quarter of the way up and give 0.5.
    registry().Character->OnTriggerNextSegment.raise();
    EXPECT_FLOAT_EQ(director.GetGroundHeightAtVirtualZ(queuedZ - 2.5f + 5.0f, Lane::MIDDLE), 1.0f)
        << "queued platforms move with the world";
}

TEST_F(GroundHeightTest, BothEndsOfARampBelongToItAndTheFirstRegisteredCoverWins) {
    ASSERT_TRUE(StartRun());
    GameplayDirector& director = *world().Director();
    const float z = registry().Character->VirtualPositionZ() + 10.0f;
    // Rises by 2 over 8 units, so 4 units in the height is 3. At z + 8 this ramp and the next both
    // cover the point, and the earlier registration answers 4 instead of 7.
    Platform(Lane::RIGHT, z, 2.0f, z + 8.0f, 4.0f);
    Platform(Lane::RIGHT, z + 8.0f, 7.0f, z + 12.0f, 7.0f);  // shares the first one's end
    // With no length there is nothing to interpolate over; the answer is the start height 3 and
    // not the end height 9.
    Platform(Lane::LEFT, z + 4.0f, 3.0f, z + 4.0f, 9.0f);    // no length

    struct Case {
        const char* name;
        float z;
        Lane lane;
        float height;
    };
    for (const Case& c :
         {Case{"at the start", z, Lane::RIGHT, 2.0f}, Case{"halfway", z + 4.0f, Lane::RIGHT, 3.0f},
          Case{"at the shared end", z + 8.0f, Lane::RIGHT, 4.0f},
          Case{"on the second only", z + 10.0f, Lane::RIGHT, 7.0f},
          Case{"at the second's end", z + 12.0f, Lane::RIGHT, 7.0f},
          Case{"past every ramp", z + 12.5f, Lane::RIGHT, 0.0f},
          Case{"before every ramp", z - 0.5f, Lane::RIGHT, 0.0f},
          Case{"same span, other lane", z + 4.0f, Lane::MIDDLE, 0.0f},
          Case{"a ramp of no length", z + 4.0f, Lane::LEFT, 3.0f}})
        EXPECT_FLOAT_EQ(director.GetGroundHeightAtVirtualZ(c.z, c.lane), c.height) << c.name;
    // The ramps lie ahead of the character, so the queries dropped none of them.
    EXPECT_EQ(director.PlatformDataCount(), 3u);
}

// A height query's search may stop early on ramps in order; over ramps in and out of order, the
// answers and the trimmed queue match the plain walk of every ramp, bit for bit.
struct RampQueueCase {
    const char* name;
    // Ramp ends and query points, in distances ahead of the character; EXPIRED_AT stands for the
    // expiry distance behind it, and shifts a value by the number beside it.
    struct Ramp {
        Lane lane;
        float start, startShift, end, endShift, startHeight, endHeight;
    };
    struct Query {
        float z, zShift;
        Lane lane;
    };
    std::vector<Ramp> ramps;
    std::vector<Query> queries;
};

constexpr float AHEAD = 0.0f;       // a plain distance ahead
// The shift is compared for equality and works as a choice between two origins, not as an amount
// to add.
constexpr float EXPIRED_AT = 1.0f;  // relative to the expiry distance
// Comparisons with NaN are false, so a NaN depth is neither before a ramp nor past it.
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

class GroundHeightOrderTest : public GroundHeightTest, public ::testing::WithParamInterface<RampQueueCase> {};

TEST_P(GroundHeightOrderTest, AnswersAndTrimsAsThePlainWalk) {
    ASSERT_TRUE(StartRun());
    GameplayDirector& director = *world().Director();
    // The model below starts with the given ramps alone, so the director's queue must start empty
    // for the counts to agree.
    ASSERT_EQ(director.PlatformDataCount(), 0u);
    const float characterZ = registry().Character->VirtualPositionZ();
    // With a projectile range of 20, for example, a ramp expires once its end is more than 25
    // behind the character.
    const float expiry =
        characterZ - 1.25f * registry().GameSession->Definition->InitialSetup->BossProjectileRange;
    // Turns a case's number into a track depth: -2 with EXPIRED_AT is 2 behind the expiry
    // distance, and 3 with AHEAD is 3 in front of the character.
    auto at = [&](float value, float shift) {
        return shift == EXPIRED_AT ? expiry + value : characterZ + value;
    };

    struct Plain {
        Lane lane;
        float startZ, startHeight, endZ, endHeight;
    };
    // The model's queue, filled in the same order and with the same floats as the director's.
    // Order matters, since the first ramp that covers a point answers.
    std::vector<Plain> plain;
    for (const RampQueueCase::Ramp& r : GetParam().ramps) {
        const Plain ramp{r.lane, at(r.start, r.startShift), r.startHeight, at(r.end, r.endShift),
                         r.endHeight};
        plain.push_back(ramp);
        Platform(ramp.lane, ramp.startZ, ramp.startHeight, ramp.endZ, ramp.endHeight);
    }
    // The queries share one queue that shrinks as they go, so a query's place in the list is part
    // of the case.
    for (const RampQueueCase::Query& q : GetParam().queries) {
        const float z = at(q.z, q.zShift);
        size_t expired = 0;
        float expected = 0.0f;
        for (const Plain& p : plain) {
            // Strictly less, so a ramp that ends exactly at the expiry distance stays. Expiry is
            // tested before the lane, so ramps of other lanes are counted too.
            if (p.endZ < expiry) {
                ++expired;
                continue;
            }
            // Both ends belong to the ramp. A NaN query or a NaN start passes these comparisons,
            // so the ramp counts as covering the point.
            if (p.lane != q.lane || z < p.startZ || z > p.endZ) continue;
            const float span = p.endZ - p.startZ;
            const float t = span != 0.0f ? platform::clamp01((z - p.startZ) / span) : 0.0f;
            // The results are compared bit for bit, so this formula can't be rearranged freely: an
            // equal one in algebra may round differently.
            expected = p.startHeight + t * (p.endHeight - p.startHeight);
            // Ramps behind the one found are not looked at, so expired ones among them are left
            // for a later query.
            break;
        }
        // Takes as many ramps off the front as were counted. The director's queue has to shrink by
        // the same number after the same query.
        plain.erase(plain.begin(), plain.begin() + std::ptrdiff_t(expired));
        const float height = director.GetGroundHeightAtVirtualZ(z, q.lane);
        // Comparing bits lets a NaN equal the same NaN, which float equality would not, and tells
        // -0 from 0.
        EXPECT_EQ(std::bit_cast<uint32_t>(height), std::bit_cast<uint32_t>(expected))
            << "at " << q.z << " lane " << int(q.lane) << ": " << height << " against " << expected;
        EXPECT_EQ(director.PlatformDataCount(), plain.size()) << "at " << q.z;
    }
}

// Queries over the usual spots: on and between ramps, past them, behind the expiry distance, NaN.
const std::vector<RampQueueCase::Query> SPOTS = {
    {0.0f, AHEAD, Lane::MIDDLE},  {3.0f, AHEAD, Lane::MIDDLE},      {5.0f, AHEAD, Lane::LEFT},
    {9.0f, AHEAD, Lane::LEFT},    {12.0f, AHEAD, Lane::MIDDLE},     {15.0f, AHEAD, Lane::MIDDLE},
    {25.0f, AHEAD, Lane::RIGHT},  {-3.0f, EXPIRED_AT, Lane::LEFT},  {NOT_A_NUMBER, AHEAD, Lane::MIDDLE},
    {-1.0f, AHEAD, Lane::MIDDLE}, {1.0f, EXPIRED_AT, Lane::MIDDLE}, {4.0f, AHEAD, Lane::LEFT},
};

// The cases differ in how the starts are ordered. An end before its start, 5 to 3, covers no
// ordinary depth, while a NaN start covers whatever is not past its end at 5. In the last case the
// first query drops the two ramps behind the expiry distance, and the starts left, -1, 4 and 10,
// are in order again.
INSTANTIATE_TEST_SUITE_P(
    Queues, GroundHeightOrderTest,
    ::testing::Values(RampQueueCase{"InOrder",
                                    {{Lane::LEFT, -10.0f, EXPIRED_AT, -2.0f, EXPIRED_AT, 1.0f, 1.0f},
                                     {Lane::MIDDLE, -5.0f, EXPIRED_AT, 3.0f, EXPIRED_AT, 1.5f, 1.5f},
                                     {Lane::MIDDLE, -2.0f, AHEAD, 4.0f, AHEAD, 0.0f, 1.5f},
                                     {Lane::LEFT, 4.0f, AHEAD, 9.0f, AHEAD, 1.5f, 1.5f},
                                     {Lane::MIDDLE, 10.0f, AHEAD, 14.0f, AHEAD, 0.0f, 2.0f},
                                     {Lane::RIGHT, 20.0f, AHEAD, 30.0f, AHEAD, 3.0f, 3.0f}},
                                    SPOTS},
                      RampQueueCase{"StartsGoBack",
                                    {{Lane::MIDDLE, 8.0f, AHEAD, 12.0f, AHEAD, 0.0f, 1.0f},
                                     {Lane::LEFT, -5.0f, AHEAD, 6.0f, AHEAD, 2.0f, 2.0f},
                                     {Lane::MIDDLE, -9.0f, EXPIRED_AT, -1.0f, EXPIRED_AT, 4.0f, 4.0f},
                                     {Lane::MIDDLE, 11.0f, AHEAD, 16.0f, AHEAD, 5.0f, 6.0f}},
                                    SPOTS},
                      RampQueueCase{"AnEndBeforeItsStart",
                                    {{Lane::MIDDLE, 5.0f, AHEAD, 3.0f, AHEAD, 1.0f, 2.0f},
                                     {Lane::MIDDLE, 6.0f, AHEAD, 13.0f, AHEAD, 1.0f, 1.0f},
                                     {Lane::LEFT, 7.0f, AHEAD, 9.0f, AHEAD, 2.0f, 2.0f},
                                     {Lane::LEFT, 10.0f, AHEAD, -2.0f, EXPIRED_AT, 2.0f, 2.0f}},
                                    SPOTS},
                      RampQueueCase{"ANaNStart",
                                    {{Lane::MIDDLE, NOT_A_NUMBER, AHEAD, 5.0f, AHEAD, 1.0f, 2.0f},
                                     {Lane::MIDDLE, 1.0f, AHEAD, 13.0f, AHEAD, 1.0f, 3.0f}},
                                    SPOTS},
                      RampQueueCase{"ExpiredBehindALiveOne",
                                    {{Lane::MIDDLE, -3.0f, EXPIRED_AT, 5.0f, EXPIRED_AT, 1.0f, 1.0f},
                                     {Lane::LEFT, -2.0f, EXPIRED_AT, -1.0f, EXPIRED_AT, 1.0f, 1.0f},
                                     {Lane::LEFT, 0.0f, AHEAD, 5.0f, AHEAD, 2.0f, 2.0f}},
                                    SPOTS},
                      RampQueueCase{"BelowTheExpiryDistance",
                                    {{Lane::MIDDLE, -2.0f, EXPIRED_AT, 5.0f, EXPIRED_AT, 1.0f, 1.0f},
                                     {Lane::LEFT, -1.0f, EXPIRED_AT, -0.5f, EXPIRED_AT, 1.0f, 1.0f},
                                     {Lane::LEFT, 0.0f, AHEAD, 5.0f, AHEAD, 2.0f, 2.0f}},
                                    [] {
                                        // These two come first because a query from SPOTS would
                                        // already trim the queue. They lie 3 behind the expiry
                                        // distance, before the start of each ramp, so a search
                                        // that stops at the first later start would miss the
                                        // expired second ramp that the plain walk counts.
                                        std::vector<RampQueueCase::Query> queries = {
                                            {-3.0f, EXPIRED_AT, Lane::LEFT},
                                            {-3.0f, EXPIRED_AT, Lane::MIDDLE}};
                                        queries.insert(queries.end(), SPOTS.begin(), SPOTS.end());
                                        return queries;
                                    }()},
                      RampQueueCase{"OrderComesBackOnceTheOddOnesExpire",
                                    {{Lane::LEFT, -8.0f, EXPIRED_AT, -1.0f, EXPIRED_AT, 1.0f, 1.0f},
                                     {Lane::LEFT, -20.0f, EXPIRED_AT, -15.0f, EXPIRED_AT, 1.0f, 1.0f},
                                     {Lane::MIDDLE, -1.0f, AHEAD, 4.0f, AHEAD, 0.0f, 1.5f},
                                     {Lane::LEFT, 4.0f, AHEAD, 9.0f, AHEAD, 1.5f, 1.5f},
                                     {Lane::MIDDLE, 10.0f, AHEAD, 14.0f, AHEAD, 0.0f, 2.0f}},
                                    SPOTS}),
    [](const ::testing::TestParamInfo<RampQueueCase>& info) { return std::string(info.param.name); });

// The change is a plain function pointer, so the lambdas given for it can't capture anything. The
// text is a part of the message that the log must hold.
struct BadContentCase {
    const char* name;
    void (*spoil)(GameDefinition&);
    const char* text;
};

class BadContentTest : public RunTest, public ::testing::WithParamInterface<BadContentCase> {};

TEST_P(BadContentTest, RunDoesNotStartAndNothingOfItStays) {
    // Must come before Begin, so that the run is built from the changed definition.
    GetParam().spoil(*app().AppData()->GameDefinition);
    driver = std::make_unique<RunDriver>(EpisodeType::CITY, EpisodeStageType::STAGE_1);
    // Begin still succeeds: the content fails later, while the run is built over the following
    // frames, and shows up in the log.
    ASSERT_TRUE(driver->Begin(1));
    ASSERT_TRUE(stepUntil([this] { return logs().contains("Couldn't build the run"); }, 600, "build failed"));
    EXPECT_TRUE(logs().contains(GetParam().text)) << GetParam().text;
    // A few more frames let the failed run be taken down before the instances are checked.
    StepRun(5);
    EXPECT_EQ(Environment::Instance(), nullptr);
    EXPECT_EQ(GameTimer::Instance(), nullptr);
    EXPECT_EQ(GameDataManager::Instance(), nullptr);
    EXPECT_EQ(GameAssetManager::Instance(), nullptr);
    EXPECT_FALSE(driver->IsRunning());
}

// Changes each segment that the episode's routes name as entry, body or exit. The routes are
// drawn, so changing a single segment might not affect the run. The set keeps a segment shared by
// several routes from being changed twice. Each id must exist in the content, as the lookup is
// dereferenced directly.
void ForCitySegments(GameDefinition& content, void (*change)(SegmentDefinition&)) {
    const EpisodeDefinition& city = *content.GetEpisodeDefinitionByID("episode_2");
    std::set<std::string> ids;
    for (const auto& route : city.RouteDefinitions)
        for (const auto* list : {&route->EntrySegmentIDs, &route->BodySegmentIDs, &route->ExitSegmentIDs})
            ids.insert(list->begin(), list->end());
    for (const std::string& id : ids) change(*content.GetSegmentDefinitionByID(id));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadContentTest,
    ::testing::Values(BadContentCase{"SegmentWithoutFollower",
                                     [](GameDefinition& content) {
                                         // With the followers cleared, no segment can be chosen
                                         // after the one placed. The expected text stops at the
                                         // opening quote because the id that follows depends on
                                         // the draw.
                                         ForCitySegments(content, [](SegmentDefinition& s) {
                                             s.ValidNextSegments.clear();
                                         });
                                     },
                                     "segment that may follow segment '"},
                      BadContentCase{"SegmentShorterThanOnePart",
                                     [](GameDefinition& content) {
                                         // 1.0 is below the part length of 2.5, so the segment
                                         // would queue floor(1.0 / 2.5) = 0 points.
                                         ForCitySegments(
                                             content, [](SegmentDefinition& s) { s.VirtualLength = 1.0f; });
                                     },
                                     "is shorter than one spline part."},
                      BadContentCase{"MissingVisualTemplate",
                                     [](GameDefinition& content) {
                                         ForCitySegments(content, [](SegmentDefinition& s) {
                                             // The id has no asset behind it, and the expected
                                             // message repeats it, so the two strings must be
                                             // changed together.
                                             s.VisualTemplateID = "Visual_Missing.template";
                                         });
                                     },
                                     "No AssetVO exists for key Visual_Missing.template"}),
    [](const ::testing::TestParamInfo<BadContentCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvo::zeph::test
