/*
 * Bends the mesh and the decoration slots of a street segment along straight and curved splines
 * and compares the results with positions worked out from the spline. SetUp takes a segment from
 * the pool, places it at Z0 and fetches its bender. Bend then samples the spline at Z0 and passes
 * that point as the origin, so bent positions are relative to it. Because a bend writes into the
 * segment's own mesh in place, tests that compare two bends copy the vertices in between.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "actors/segment.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_filter.hpp"
#include "run/modules/bend_geometry_module.hpp"
#include "run/modules/geometry_bender.hpp"
#include "run/modules/mesh_storage.hpp"
#include "run/modules/transform_storage.hpp"
#include "run/sessions/segment_session.hpp"
#include "tests/game/actors/actor_world_test.hpp"

namespace kvo::zeph::test {
namespace {

constexpr float TOLERANCE = 1e-3f;

// Compares each axis on its own, so the allowed error is per coordinate and not a distance.
void ExpectNear(platform::Vec3 actual, platform::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, TOLERANCE);
    EXPECT_NEAR(actual.y, expected.y, TOLERANCE);
    EXPECT_NEAR(actual.z, expected.z, TOLERANCE);
}

class GeometryBendTest : public ActorWorldTest {
protected:
    static constexpr float Z0 = 20.0f;

    Segment* segment = nullptr;
    GeometryBender* bender = nullptr;

    void SetUp() override {
        ActorWorldTest::SetUp();
        segment = pools().GetSegment(std::make_shared<SegmentSession>(
            content->GetSegmentDefinitionByID("segment_city_street_straight")));
        segment->SetVirtualPositionZ(Z0);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // bender, its first mesh and its slots without checking again.
        ASSERT_NE(segment->BendGeometryModule(), nullptr);
        bender = segment->BendGeometryModule()->GeometryBender();
        ASSERT_NE(bender, nullptr);
        ASSERT_FALSE(bender->Meshes().empty());
        ASSERT_FALSE(bender->Transforms().empty());
    }

    void Bend(const EnvironmentSpline& spline) {
        OrientationStruct at;
        spline.GetOrientation(at, Z0);
        segment->BendGeometryModule()->BendToSpline(spline, at.Position, Z0);
    }
    // Returns a reference to the first mesh's storage, so vertices read through it change with the
    // next bend unless they are copied.
    const MeshStorage& Mesh() const { return *bender->Meshes().front(); }
};

TEST_F(GeometryBendTest, OnAStraightTrackEveryVertexAndSlotStaysAsModelled) {
    Bend(*registry->Spline);
    const auto& original = Mesh().OriginalVertices();
    const auto& bent = Mesh().Mesh()->vertices();
    ASSERT_EQ(bent.size(), original.size());
    for (size_t i = 0; i < bent.size(); ++i) ExpectNear(bent[i], original[i]);
    // Each decorative parent must have its own entry in the bender, or some decoration would stay
    // behind when the track curves.
    ASSERT_EQ(segment->DecorativeParents().size(), bender->Transforms().size());
    for (const auto& slot : bender->Transforms()) {
        ExpectNear(slot->Transform()->localPosition(), slot->OriginalLocalPosition());
        // A quaternion and its negative are the same rotation, so the sign of w is dropped; a size
        // of 1 means no turn.
        EXPECT_NEAR(std::abs(slot->Transform()->localRotation().w), 1.0f, TOLERANCE);
    }
}

TEST_F(GeometryBendTest, OnACurvedTrackVerticesAndSlotsFollowTheSpline) {
    const auto curved = CurvedSpline(3.0f);
    Bend(*curved);
    OrientationStruct start;
    curved->GetOrientation(start, Z0);
    const auto& original = Mesh().OriginalVertices();
    const auto& bent = Mesh().Mesh()->vertices();
    std::set<float> rows;
    for (size_t i = 0; i < bent.size(); ++i) {
        const platform::Vec3 v = original[i];
        // Gathers the distinct sample places. Vertices that share a z, such as those across the
        // width of the road, add one entry between them.
        rows.insert(v.z + Z0);
        OrientationStruct o;
        curved->GetOrientation(o, v.z + Z0);
        // The model's x runs against the spline's Right, hence the minus. A vertex at (1, 2, 5) is
        // sampled at 25 and lands at that point less one Right plus two Up. Adding the start
        // position undoes the relative origin.
        ExpectNear(bent[i] + start.Position, o.Position - v.x * o.Right + v.y * o.Up);
    }
    // One spline sample per distinct place along the track.
    EXPECT_EQ(bender->CachedOrientationCount(), rows.size());

    for (const auto& slot : bender->Transforms()) {
        // Slots follow the same rule as vertices, from their position before any bend; using the
        // current one would add up earlier bends.
        const platform::Vec3 o = slot->OriginalLocalPosition();
        OrientationStruct at;
        curved->GetOrientation(at, o.z + Z0);
        ExpectNear(slot->Transform()->localPosition() + start.Position,
                   at.Position - o.x * at.Right + o.y * at.Up);
    }
}

TEST_F(GeometryBendTest, ABendStartsAgainFromTheModel) {
    Bend(*CurvedSpline(4.0f));
    Bend(*CurvedSpline(-2.0f));
    // A copy, because the next bend overwrites these vertices.
    const auto afterTwo = Mesh().Mesh()->vertices();
    // Bending by -2 again must give the same shape as after 4 and then -2; if bends built on each
    // other, the two would differ.
    Bend(*CurvedSpline(-2.0f));
    const auto& once = Mesh().Mesh()->vertices();
    ASSERT_EQ(once.size(), afterTwo.size());
    for (size_t i = 0; i < once.size(); ++i) ExpectNear(once[i], afterTwo[i]);
    Bend(*registry->Spline);
    // Back on the straight track the vertices must return to the model, which shows that the
    // earlier curves left no trace.
    for (size_t i = 0; i < once.size(); ++i)
        ExpectNear(Mesh().Mesh()->vertices()[i], Mesh().OriginalVertices()[i]);
}

// The model is kept turned between bends: once the mesh turns, a bend matches, bit for bit, the
// first bend of another segment turned the same way.
TEST_F(GeometryBendTest, ABendAfterTheMeshTurnsMatchesAFirstBendWithThatTurn) {
    Segment* other = pools().GetSegment(
        std::make_shared<SegmentSession>(content->GetSegmentDefinitionByID("segment_city_street_straight")));
    ASSERT_NE(other, segment);
    other->SetVirtualPositionZ(Z0);
    const auto curved = CurvedSpline(3.0f);
    // This first bend gives the segment a model kept for the unturned mesh, which the later bend
    // must not reuse. The other segment is not bent until it has been turned.
    Bend(*curved);
    const std::vector<platform::Vec3> unturned = Mesh().Mesh()->vertices();
    const platform::Quat turn(0.9553365f, 0.1f, 0.2955202f, -0.05f);
    // Both meshes get the same turn, so the histories of the two segments are what differs between
    // them.
    for (Segment* each : {segment, other})
        each->sceneObject().getInChildren<platform::render::MeshFilter>()->transform().setLocalRotation(turn);
    Bend(*curved);
    OrientationStruct at;
    curved->GetOrientation(at, Z0);
    other->BendGeometryModule()->BendToSpline(*curved, at.Position, Z0);
    const auto& turned = Mesh().Mesh()->vertices();
    const auto& first = other->BendGeometryModule()->GeometryBender()->Meshes().front()->Mesh()->vertices();
    ASSERT_EQ(turned.size(), first.size());
    for (size_t i = 0; i < turned.size(); ++i) {
        // Exact equality instead of ExpectNear: both paths must do the same arithmetic, and a
        // tolerance would hide a difference between the kept and the fresh model.
        EXPECT_EQ(turned[i].x, first[i].x) << i;
        EXPECT_EQ(turned[i].y, first[i].y) << i;
        EXPECT_EQ(turned[i].z, first[i].z) << i;
    }
    // Guards against a turn with no effect, in which case the comparison above would prove
    // nothing.
    EXPECT_NE(turned, unturned);
}

TEST_F(GeometryBendTest, BendingWritesTheSegmentsOwnMeshNotTheSharedModel) {
    Segment* other = pools().GetSegment(
        std::make_shared<SegmentSession>(content->GetSegmentDefinitionByID("segment_city_street_straight")));
    ASSERT_NE(other, segment);
    const auto* otherBender = other->BendGeometryModule()->GeometryBender();
    // The counter is shared by all benders and keeps running, so the test compares the difference
    // and not the value.
    const size_t before = GeometryBender::BentVertexCount();
    Bend(*CurvedSpline(5.0f));
    // The count rises by one mesh's vertices, so a single bend neither bends a vertex twice nor
    // touches the other segment.
    EXPECT_EQ(GeometryBender::BentVertexCount(), before + Mesh().OriginalVertices().size());
    EXPECT_NE(otherBender->Meshes().front()->Mesh(), Mesh().Mesh());
    const auto& untouched = otherBender->Meshes().front()->Mesh()->vertices();
    const auto& model = otherBender->Meshes().front()->OriginalVertices();
    // The other segment comes from the same definition and has not been bent, so its vertices
    // would move here if the two shared one mesh.
    for (size_t i = 0; i < untouched.size(); ++i) ExpectNear(untouched[i], model[i]);
    EXPECT_TRUE(Mesh().Mesh()->isDynamic());
}

}  // namespace
}  // namespace kvo::zeph::test
