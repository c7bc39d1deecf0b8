#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "actors/actor_visual.hpp"
#include "actors/camera_rig.hpp"
#include "actors/decorative_visual.hpp"
#include "actors/game_actor.hpp"
#include "actors/segment.hpp"
#include "framework/data/binding_helper.hpp"
#include "platform/render/material.hpp"
#include "platform/render/renderer.hpp"
#include "run/sessions/game_actor_session.hpp"
#include "run/sessions/segment_session.hpp"
#include "run/templates/run_actor_templates.hpp"
#include "tests/game/actors/actor_world_test.hpp"

namespace kvo::zeph::test {
namespace {

class AbstractActorTest : public ActorWorldTest {
protected:
    GameActor* TakeGameActor() {
        return pools().GetGameActor(
            std::make_shared<GameActorSession>(content->GameActorDefinitions.front()));
    }
    Segment* TakeSegment(const std::string& id) {
        auto segmentSession = std::make_shared<SegmentSession>(content->GetSegmentDefinitionByID(id));
        return pools().GetSegment(segmentSession);
    }
    CameraRig* MakeCameraRig(float z) {
        auto* rig = velmo::AssetManager::Instance()->CreateUnmanagedComponent<CameraRig>(
            RunActorTemplates::CAMERA_RIG_KEY);
        rig->SetVirtualPositionZ(z);
        registry->CameraRig = rig;
        return rig;
    }
};

TEST_F(AbstractActorTest, ActorsLeavingTheTrackCullWithoutMoving) {
    const float max = registry->Spline->MaxVirtualZAllowed();
    struct Case {
        float z;
        bool culled;
    };
    for (const Case c : {Case{0.0f, true}, Case{-1.0f, true}, Case{0.01f, false}, Case{max, false},
                         Case{max + 0.01f, true}}) {
        SCOPED_TRACE(c.z);
        GameActor* actor = TakeGameActor();
        actor->Session()->Speed = 1.0f;
        actor->SetVirtualPosition(0.0f, 0.0f, c.z);
        int raised = 0;
        actor->OnShouldBeCulled.add([&](AbstractActor* culled) {
            EXPECT_EQ(culled, actor);
            ++raised;
        });
        actor->UpdateSelf(0.5f);
        EXPECT_EQ(raised, c.culled ? 1 : 0);
        EXPECT_EQ(actor->VirtualPositionZ(), c.culled ? c.z : c.z + 0.5f);
        actor->OnShouldBeCulled.clear();
        pools().ReturnGameActor(actor);
    }
}

TEST_F(AbstractActorTest, CullIsRaisedOncePerStayInPlay) {
    GameActor* actor = TakeGameActor();
    int raised = 0;
    actor->OnShouldBeCulled.add([&](AbstractActor*) { ++raised; });
    actor->Cull();
    actor->Cull();
    EXPECT_EQ(raised, 1);
    pools().ReturnGameActor(actor);
    ASSERT_EQ(TakeGameActor(), actor);
    actor->Cull();
    EXPECT_EQ(raised, 2);
}

TEST_F(AbstractActorTest, PlacementFollowsTheVirtualPositionAndTrailsItByAFrame) {
    GameActor* actor = TakeGameActor();
    actor->SetVirtualPosition(1.0f, 2.0f, 20.0f);
    ASSERT_TRUE(actor->IsVirtualPositionDirty());
    actor->Session()->Speed = 10.0f;
    actor->UpdateSelf(0.1f);

    OrientationStruct at20;
    registry->Spline->GetOrientation(at20, 20.0f);
    const platform::Vec3 placed = actor->transform().position();
    const platform::Vec3 expected = at20.Position + at20.Right * 1.0f + at20.Up * 2.0f;
    EXPECT_NEAR(placed.x, expected.x, 1e-4f);
    EXPECT_NEAR(placed.y, expected.y, 1e-4f);
    EXPECT_NEAR(placed.z, expected.z, 1e-4f);
    EXPECT_FLOAT_EQ(actor->VirtualPositionZ(), 21.0f);
    EXPECT_TRUE(actor->IsVirtualPositionDirty());

    // Writing the values it already has leaves it clean.
    actor->Session()->Speed = 0.0f;
    actor->UpdateSelf(0.1f);
    ASSERT_FALSE(actor->IsVirtualPositionDirty());
    actor->SetVirtualPosition(1.0f, 2.0f, 21.0f);
    actor->SetVirtualPositionX(1.0f);
    EXPECT_FALSE(actor->IsVirtualPositionDirty());
}

// A placement at a virtual Z sampled before samples the track again once the track has changed,
// bit for bit as an actor placed there for the first time; an unchanged track gives the same bits.
TEST_F(AbstractActorTest, PlacementAtAnUnchangedVirtualZFollowsTrackChanges) {
    struct Case {
        const char* what;
        std::function<void(GameDataManager&)> change;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](GameDataManager&) {}},
        {"points offset",
         [](GameDataManager& r) {
             r.Spline->OffsetPoints({0.5f, 0.25f, -1.0f});
         }},
        {"point added",
         [](GameDataManager& r) {
             r.Spline->AddPoint({3.0f, 1.0f, PART * float(POINTS)});
         }},
        {"length set", [](GameDataManager& r) { r.Spline->SetLength(20.0f); }},
        {"track replaced", [](GameDataManager& r) { r.Spline = CurvedSpline(9.0f); }},
    };
    for (const bool ignoresRotation : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (ignoresRotation ? ", spline rotation ignored" : ""));
            registry->Spline = CurvedSpline(5.0f);
            GameActor* kept = TakeGameActor();
            kept->SetShouldIgnoreSplineRotation(ignoresRotation);
            kept->Session()->Speed = 0.0f;
            kept->SetVirtualPosition(1.0f, 0.5f, 20.0f);
            kept->UpdateSelf(0.1f);
            c.change(*registry);
            kept->SetVirtualPositionX(-1.0f);  // the same virtual Z, placed again
            kept->UpdateSelf(0.1f);
            GameActor* fresh = TakeGameActor();
            ASSERT_NE(fresh, kept);
            fresh->SetShouldIgnoreSplineRotation(ignoresRotation);
            fresh->Session()->Speed = 0.0f;
            fresh->SetVirtualPosition(-1.0f, 0.5f, 20.0f);
            fresh->UpdateSelf(0.1f);
            const platform::Vec3 pa = kept->transform().localPosition();
            const platform::Vec3 pb = fresh->transform().localPosition();
            const platform::Quat ra = kept->transform().localRotation();
            const platform::Quat rb = fresh->transform().localRotation();
            EXPECT_EQ(0, std::memcmp(&pa, &pb, sizeof(pa)));
            EXPECT_EQ(0, std::memcmp(&ra, &rb, sizeof(ra)));
            EXPECT_EQ(kept->Orientation().Direction, fresh->Orientation().Direction);
            pools().ReturnGameActor(kept);
            pools().ReturnGameActor(fresh);
            if (HasFailure()) return;
        }
    }
}

TEST_F(AbstractActorTest, ReusedActorIsPlacedAtTheVirtualPositionOfItsLastUse) {
    GameActor* actor = TakeGameActor();
    actor->Session()->Speed = 0.0f;
    actor->SetVirtualPosition(1.0f, 0.5f, 20.0f);
    actor->UpdateSelf(0.1f);
    const platform::Vec3 placed = actor->transform().position();
    pools().ReturnGameActor(actor);

    GameActor* again = TakeGameActor();
    ASSERT_EQ(again, actor);
    again->Session()->Speed = 0.0f;
    again->SetVirtualPosition(1.0f, 0.5f, 20.0f);
    EXPECT_TRUE(again->IsVirtualPositionDirty());
    again->UpdateSelf(0.1f);
    EXPECT_EQ(again->transform().position(), placed);
}

TEST_F(AbstractActorTest, RecentringShiftsTheWorldPositionAndTheVirtualZ) {
    GameActor* actor = TakeGameActor();
    actor->SetVirtualPosition(0.0f, 0.0f, 30.0f);
    actor->UpdateSelf(0.0f);
    const platform::Vec3 before = actor->transform().position();
    actor->HandleEnvironmentReset({platform::Vec3(-1.0f, 0.0f, -2.5f), -2.5f});
    EXPECT_EQ(actor->transform().position(), before + platform::Vec3(-1.0f, 0.0f, -2.5f));
    EXPECT_FLOAT_EQ(actor->VirtualPositionZ(), 27.5f);
    EXPECT_TRUE(actor->IsVirtualPositionDirty());
}

TEST_F(AbstractActorTest, ReturnedActorHasItsVisualTransformBackAtIdentity) {
    GameActor* actor = TakeGameActor();
    actor->Visual->setLocalScale(platform::Vec3(2.0f));
    actor->Visual->setLocalPosition(platform::Vec3(1.0f));
    pools().ReturnGameActor(actor);
    EXPECT_EQ(actor->Visual->localScale(), platform::Vec3(1.0f));
    EXPECT_EQ(actor->Visual->localPosition(), platform::Vec3(0.0f));
    EXPECT_EQ(actor->ObjectVisual(), nullptr);
}

TEST_F(AbstractActorTest, GameActorCullsItselfAtTheGameOverOnlyWhileInPlay) {
    GameActor* actor = TakeGameActor();
    int raised = 0;
    actor->OnShouldBeCulled.add([&](AbstractActor*) { ++raised; });
    session->Bindings()->Dispatch(GameSession::BINDING_GAME_OVER);
    EXPECT_EQ(raised, 1);
    pools().ReturnGameActor(actor);
    session->Bindings()->Dispatch(GameSession::BINDING_GAME_OVER);
    EXPECT_EQ(raised, 1);
}

TEST(MaterialSwapKeyTest, NamesDifferingInCaseOrInstanceSuffixShareAKey) {
    for (const char* name :
         {"City_Atlas", "city_atlas", "CITY_ATLAS (Instance)", "City_Atlas (Instance) (Instance)"})
        EXPECT_EQ(AbstractActor::GetMaterialSwapKey(name), "city_atlas") << name;
}

// ---- Distance fade --------------------------------------------------------------------------

TEST_F(AbstractActorTest, MaterialsSwapToTheirFadeVersionsMoreThanTheThresholdBehindTheRig) {
    Segment* segment = TakeSegment("segment_city_street_straight");
    segment->SetVirtualPosition(0.0f, 0.0f, 10.0f);
    platform::render::Renderer* renderer =
        segment->ObjectVisual()->sceneObject().getInChildren<platform::render::Renderer>();
    ASSERT_NE(renderer, nullptr);
    const std::shared_ptr<platform::render::Material> original = renderer->sharedMaterial();
    ASSERT_EQ(original->name(), "City_Atlas");
    CameraRig* rig = MakeCameraRig(0.0f);
    struct Case {
        float behind;
        const char* material;
    };
    for (const Case c : {Case{50.0f, "City_Atlas"}, Case{50.5f, "City_Atlas_DistanceFade"},
                         Case{80.0f, "City_Atlas_DistanceFade"}, Case{49.0f, "City_Atlas"},
                         Case{60.0f, "City_Atlas_DistanceFade"}}) {
        SCOPED_TRACE(c.behind);
        rig->SetVirtualPositionZ(10.0f + c.behind);
        segment->UpdateSelf(0.0f);
        EXPECT_EQ(renderer->sharedMaterial()->name(), c.material);
    }
    rig->SetVirtualPositionZ(10.0f);
    segment->UpdateSelf(0.0f);
    EXPECT_EQ(renderer->sharedMaterial(), original);
}

TEST_F(AbstractActorTest, DecorativesOnAnActorKeepTheirOwnMaterialsThroughASwap) {
    auto definition = content->GetSegmentDefinitionByID("segment_city_street_straight");
    auto segmentSession = std::make_shared<SegmentSession>(definition);
    const auto& [slotID, slot] = *definition->DecorativeSlots.begin();
    segmentSession->AddDecorativeToSlot(slotID, slot->ValidDecoratives.front());
    Segment* segment = pools().GetSegment(segmentSession);
    ASSERT_EQ(segment->Decoratives().size(), 1u);
    auto* decorative =
        segment->Decoratives().front()->sceneObject().getInChildren<platform::render::Renderer>();
    const auto kept = decorative->sharedMaterial();
    // A stand-in whose name is in the swap table, to be sure only the rule keeps it.
    auto swappable = std::make_shared<platform::render::Material>(kept->shader(), "City_Atlas");
    decorative->setSharedMaterial(swappable);
    segment->SetVirtualPosition(0.0f, 0.0f, 10.0f);
    MakeCameraRig(100.0f);
    segment->UpdateSelf(0.0f);
    ASSERT_TRUE(segment->IsMaterialSwapped());
    EXPECT_EQ(decorative->sharedMaterial(), swappable);
}

TEST_F(AbstractActorTest, VisualsWithoutSwappableMaterialsKeepThem) {
    GameActor* actor = TakeGameActor();
    actor->SetVirtualPosition(0.0f, 0.0f, 10.0f);
    MakeCameraRig(100.0f);
    platform::render::Renderer* renderer =
        actor->ObjectVisual()->sceneObject().getInChildren<platform::render::Renderer>();
    const auto original = renderer->sharedMaterial();
    actor->UpdateSelf(0.0f);
    EXPECT_TRUE(actor->IsMaterialSwapped());
    EXPECT_EQ(renderer->sharedMaterial(), original);
}

}  // namespace
}  // namespace kvo::zeph::test
