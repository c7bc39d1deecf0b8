// A boss's beam weapon: its parts grow, travel and end, and a beam that could never end is
// refused.
#include "tests/game/run/boss_test.hpp"

namespace kvo::zeph::test {
namespace {

// ---- The beam ----------------------------------------------------------------------------------

class BeamTest : public BossTest {
public:
    // Works on copies, so the game's shared content keeps its own lengths. All three parts are
    // copied from the content's start part and differ only in length, but they are separate
    // objects, which Kinds relies on.
    std::shared_ptr<BeamWeaponDefinition> Beam(float start, float middle, float end) {
        const auto& content = registry().GameSession->Definition->BeamWeaponDefinitions;
        auto beam = std::make_shared<BeamWeaponDefinition>(*content.at(0));
        beam->ID = "beam_test";
        auto part = [&content](float length) {
            auto made = std::make_shared<BeamWeaponPartDefinition>(*content.at(0)->Start);
            made->Length = length;
            return made;
        };
        beam->Start = part(start);
        beam->Middle = part(middle);
        beam->End = part(end);
        return beam;
    }
    // The emitter stays at (0, 5, 0) and the target at the given point, since both are supplied by
    // functions returning constants.
    std::shared_ptr<BeamWeaponSession> Session(std::shared_ptr<BeamWeaponDefinition> beam, float lifetime,
                                               float visible, float culling, platform::Vec3 target) {
        auto session = std::make_shared<BeamWeaponSession>(
            std::move(beam), [] { return platform::Vec3(0.0f, 5.0f, 0.0f); }, [target] { return target; },
            [] { return 100.0f; });
        session->LifetimeLengthTarget = lifetime;
        session->VisibleLengthTarget = visible;
        session->CullingLengthTarget = culling;
        // With the 0.1 s updates used by these tests, the beam advances 30 * 0.1 = 3 units per
        // update.
        session->BeamSpeed = 30.0f;
        return session;
    }
    BeamWeapon* Spawn(std::shared_ptr<BeamWeaponSession> session) {
        BeamWeapon* beam = GameAssetManager::Instance()->GetBeamWeapon(std::move(session));
        // Matches the 100 returned by the session's third function.
        beam->SetVirtualPositionZ(100.0f);
        return beam;
    }
    // The kinds of the parts present, oldest first: S, M or E.
    static std::string Kinds(const BeamWeapon& beam) {
        std::string kinds;
        const BeamWeaponDefinition& definition = *beam.BeamWeaponSession()->Definition();
        // Parts are told apart by the identity of their definition object, not by its values.
        // Whatever is neither the start nor the middle is shown as E.
        for (const BeamWeaponPartVisual* part : beam.Parts())
            kinds += part->Definition() == definition.Start    ? 'S'
                     : part->Definition() == definition.Middle ? 'M'
                                                               : 'E';
        return kinds;
    }
};

struct GrowthCase {
    const char* Name;
    float Start, Middle, End, Lifetime, Visible;
    const char* Kinds;
    // Not the sum of the lengths shown. The first row shows 2 + 3 + 3 + 1 = 9 units, yet expects
    // 11 = 2 + 3 + 3 + 3: the step that reaches the target of 10 counts with a middle's length
    // although an end is placed. In the second row the start of 5 already passes the target of 4,
    // so the one part is an end and the total is 5.
    float LifetimeLength;
    size_t MostParts;
    // A beam whose first part is culled before a second can follow ends with it.
    bool EmitsToTheEnd = true;
};

class BeamGrowthTest : public BeamTest, public ::testing::WithParamInterface<GrowthCase> {};

// Updates the beam by hand until it reports completion, noting each new part, the largest number
// present at once and the order of the events.
TEST_P(BeamGrowthTest, EmitsItsPartsThenTravelsAndEndsOnceTheLastIsCulled) {
    StartWithBoss();
    const GrowthCase& growth = GetParam();
    BeamWeapon* beam = Spawn(Session(Beam(growth.Start, growth.Middle, growth.End), growth.Lifetime,
                                     growth.Visible, 40.0f, platform::Vec3(0.0f, 0.0f, 20.0f)));
    Journal events;
    beam->OnBeamEmissionStart.add([&events] { events.push_back("start"); });
    beam->OnBeamEmissionComplete.add([&events] { events.push_back("stop"); });
    beam->OnBeamComplete.add([&events] { events.push_back("complete"); });
    std::string kinds;
    size_t most = 0;
    // The cap of 600 updates, one minute of beam time, turns a beam that does not end into failed
    // checks instead of a hang.
    for (int frame = 0; frame < 600 && (events.empty() || events.back() != "complete"); ++frame) {
        const size_t had = beam->Parts().size();
        beam->UpdateSelf(0.1f);
        // The newest part is last in the list, so its letter is the last one. This counts on an
        // update adding at most one part and not culling another in the same update, which would
        // leave the size unchanged.
        if (beam->Parts().size() > had) kinds += Kinds(*beam).back();
        most = std::max(most, beam->Parts().size());
    }
    EXPECT_EQ(kinds, growth.Kinds);
    EXPECT_FLOAT_EQ(beam->LifetimeLength(), growth.LifetimeLength);
    EXPECT_EQ(most, growth.MostParts);
    // In the third row the start of 2 units exceeds the visible target of 1 and is culled first.
    // The beam then completes without having announced a stop.
    const Journal expected =
        growth.EmitsToTheEnd ? Journal{"start", "stop", "complete"} : Journal{"start", "complete"};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(beam->HasBeenFlaggedForCulling());
    // A finished beam must have given up all its parts as well as being flagged itself.
    EXPECT_TRUE(beam->Parts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BeamGrowthTest,
    ::testing::Values(
        GrowthCase{"StartMiddlesEnd", 2.0f, 3.0f, 1.0f, 10.0f, 100.0f, "SMME", 11.0f, 4},
        GrowthCase{"StartReachingTheTargetIsTheEnd", 5.0f, 3.0f, 1.0f, 4.0f, 100.0f, "E", 5.0f, 1},
        GrowthCase{"VisibleTargetBelowOnePart", 2.0f, 3.0f, 1.0f, 10.0f, 1.0f, "S", 2.0f, 1, false}),
    [](const ::testing::TestParamInfo<GrowthCase>& info) { return std::string(info.param.Name); });

// The culling length of 1000 keeps every part present for the ten updates, so the visible length
// is 2 + 3 + 3 + 1 = 9. With the target on the emitter there is no direction to travel in; both
// ends must still be at the emitter, and a NaN from normalising a zero vector would fail the
// checks.
TEST_F(BeamTest, AllFourPartsShowNineUnitsAndATargetAtTheEmitterPutsHeadAndTailThere) {
    StartWithBoss();
    BeamWeapon* beam =
        Spawn(Session(Beam(2.0f, 3.0f, 1.0f), 10.0f, 100.0f, 1000.0f, platform::Vec3(0.0f, 5.0f, 0.0f)));
    std::vector<platform::Vec3> ends;
    // Overwritten at each progress event, so the checks see the latest head and tail.
    beam->OnBeamProgress.add([&ends](platform::Vec3 head, platform::Vec3 tail) { ends = {head, tail}; });
    for (int frame = 0; frame < 10; ++frame) beam->UpdateSelf(0.1f);
    ASSERT_EQ(Kinds(*beam), "SMME");
    EXPECT_FLOAT_EQ(beam->VisibleLength(), 9.0f);
    ASSERT_EQ(ends.size(), 2u);
    for (const platform::Vec3& end : ends) {
        EXPECT_NEAR(end.x, 0.0f, 1e-4f);
        EXPECT_NEAR(end.y, 5.0f, 1e-4f);
        EXPECT_NEAR(end.z, 0.0f, 1e-4f);
    }
}

TEST_F(BeamTest, ABeamThatCouldNeverEndIsRefusedNamingItsDefinition) {
    StartWithBoss();
    const platform::Vec3 target(0.0f, 0.0f, 20.0f);
    // One fault per session: a middle of zero length, an end of negative length and a lifetime
    // target of zero. With a zero middle, for instance, the length would stay at 2 and not reach
    // 10 however many parts were added.
    for (const auto& session : {Session(Beam(2.0f, 0.0f, 1.0f), 10.0f, 100.0f, 40.0f, target),
                                Session(Beam(2.0f, 3.0f, -1.0f), 10.0f, 100.0f, 40.0f, target),
                                Session(Beam(2.0f, 3.0f, 1.0f), 0.0f, 100.0f, 40.0f, target)}) {
        try {
            // Building the session is accepted; the refusal is expected here, when the beam is
            // requested.
            GameAssetManager::Instance()->GetBeamWeapon(session);
            // Records the failure without leaving the loop, so the remaining sessions are still
            // tried.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("'beam_test'"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace kvo::zeph::test
