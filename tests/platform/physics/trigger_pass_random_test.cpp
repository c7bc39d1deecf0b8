/*
 * Builds six chains of nested levels with box and sphere volumes on them, edits them at random for
 * 400 frames and, after each step, compares two sets of name pairs. One set is kept up by the
 * enter and exit callbacks of the components on the volumes; the other is worked out from scratch
 * out of the volumes' current layers, enabled states and world shapes. Both must be equal, and the
 * engine's own pair count must equal their size. The scene parameter chooses coordinates, scales
 * and layers, so the same random procedure runs under different conditions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/math/rotation.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/detail/overlap.hpp"
#include "platform/physics/physics_system.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace platform;
using namespace platform::physics;

namespace {

using PairSet = std::set<std::pair<std::string, std::string>>;

// Puts the smaller name first, so both sides of a contact give one key: R1_0 with R0_2 and R0_2
// with R1_0 both become (R0_2, R1_0). This needs names that differ between volumes, which the root
// and depth numbers in them ensure.
PairSet::value_type key(const std::string& a, const std::string& b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// Keeps the pairs its object is in, as the enters and exits report them.
class PairTracker : public Component {
public:
    // Holds a reference, so the set must live longer than the component.
    explicit PairTracker(PairSet& pairs) : pairs_(pairs) {}
    // Both objects of a pair carry a tracker on the same set, so the second insert changes
    // nothing.
    void onTriggerEnter(Collider& other) override { pairs_.insert(key(name(), other.name())); }
    // An exit told to one side alone is enough to drop the pair, as when the other volume was
    // disabled.
    void onTriggerExit(Collider& other) override { pairs_.erase(key(name(), other.name())); }

private:
    PairSet& pairs_;
};

// Must run before boundsMeet: comparisons with NaN are false, so boundsMeet would find no gap and
// report that such bounds meet.
bool finite(const Bounds& b) {
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(b.center[i]) || !std::isfinite(b.extents[i])) return false;
    }
    return true;
}

// Looks for a gap on one of the three axes. Bounds that just touch count as meeting, since a
// maximum equal to the other's minimum is not less than it.
bool boundsMeet(const Bounds& a, const Bounds& b) {
    for (int i = 0; i < 3; ++i) {
        if (a.max()[i] < b.min()[i] || b.max()[i] < a.min()[i]) return false;
    }
    return true;
}

// An aggregate whose last field has a default, so scenes that list six values leave regrouped off.
struct Scene {
    const char* what;
    Vec3 origin;      // where the roots stand: far out, rounding grows with the coordinates
    float spread;     // how far apart the roots stand around it
    float scaleSpan;  // local scales range over 1 +- this, signs flipped now and then
    bool stretched;   // each axis scaled on its own
    bool crowded;     // most volumes on layer 2, which meets layer 0 only
    // Volumes go to layer 4, which meets none, and back, and levels take an infinite scale for a while.
    bool regrouped = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the scene's name for the
// parameter.
void PrintTo(const Scene& scene, std::ostream* out) {
    *out << scene.what;
}

class TriggerPassRandomTest : public testkit::EngineTest, public testing::WithParamInterface<Scene> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setFrameDelta(0.02);  // one pass per frame
    }
    PairSet reported;  // outlives the engine, whose teardown still calls hooks
};

// Volumes deep in moving chains, with the roots mostly still and the lower levels moving, turning and
// scaling every frame: the pass must report exactly the pairs an all-pairs test of the exact world
// shapes finds, however it narrows them down.
TEST_P(TriggerPassRandomTest, PairsMatchAnAllPairsTestOfTheWorldShapes) {
    const Scene& scene = GetParam();
    // The fixed seed makes a failing frame come back on the same build. The standard distributions
    // and the order in which arguments are evaluated depend on the implementation, so another
    // compiler may build other scenes.
    std::mt19937 rng(11);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto chance = [&](float p) { return uniform(0.0f, 1.0f) < p; };
    // Starts from one factor for all axes; with a scaleSpan of 0.3 it lies between 0.7 and 1.3.
    auto scale = [&] {
        auto one = [&] { return uniform(1.0f - scene.scaleSpan, 1.0f + scene.scaleSpan); };
        Vec3 s(one());
        if (scene.stretched) s = Vec3(one(), one(), one());
        // Gives some levels an uneven scale even in scenes that are not stretched, so turned
        // levels below them are sheared too.
        if (chance(0.3f)) s = Vec3(s.x, uniform(0.5f, 1.5f), s.z);
        if (chance(0.1f)) s.x = -s.x;
        return s;
    };
    auto turn = [&] { return euler(uniform(-180, 180), uniform(-180, 180), uniform(-180, 180)); };

    std::vector<Transform*> roots;
    std::vector<Transform*> levels;  // below the roots
    std::vector<Collider*> volumes;
    std::vector<int> homeLayers;  // of volumes
    for (int r = 0; r < 6; ++r) {
        Object* root = createObject("R" + std::to_string(r));
        root->transform().setPosition(scene.origin +
                                      Vec3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)) * scene.spread);
        roots.push_back(&root->transform());
        Transform* parent = &root->transform();
        // Depths run from 2 to 7, which makes 27 levels in all.
        const int depth = 2 + r % 6;
        for (int d = 0; d < depth; ++d) {
            Object* o = createObject("R" + std::to_string(r) + "_" + std::to_string(d), parent);
            o->transform().setLocalPosition(Vec3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)));
            o->transform().setLocalRotation(turn());
            o->transform().setLocalScale(scale());
            levels.push_back(&o->transform());
            // The deepest level gets a volume without a draw, so there are at least six volumes
            // and pick has a list that is not empty.
            if (d == depth - 1 || chance(0.3f)) {
                // The two branches have different pointer types; casting one to Collider* lets the
                // other convert to it.
                Collider* c = chance(0.7f)
                                  ? static_cast<Collider*>(o->add<BoxCollider>(Vec3(uniform(-0.5f, 0.5f)),
                                                                               Vec3(uniform(0.3f, 1.5f))))
                                  : o->add<SphereCollider>(Vec3(uniform(-0.5f, 0.5f)), uniform(0.2f, 0.8f));
                const size_t n = volumes.size();
                // Crowded scenes put three of every five volumes on layer 2; the others deal
                // layers 0, 1 and 2 out in turn.
                o->setLayer(scene.crowded ? (n % 5 == 0 ? 0 : n % 5 == 1 ? 1 : 2) : int(n % 3));
                homeLayers.push_back(o->layer());
                o->add<PairTracker>(reported);
                volumes.push_back(c);
            }
            parent = &o->transform();
        }
    }
    setLayerCollision(1, 2, false);
    setLayerCollision(2, 2, false);
    for (int l = 0; l < kLayerCount; ++l) setLayerCollision(4, l, false);

    // The distribution includes both ends, hence size() - 1, which would wrap around for an empty
    // list.
    auto pick = [&](auto& list) {
        return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(rng)];
    };
    size_t changes = 0;
    std::vector<std::pair<Transform*, Vec3>> broken;  // levels with an infinite scale, and their scale before
    PairSet last;
    for (int frame = 0; frame < 400; ++frame) {
        for (int edit = 0; edit < 6; ++edit) {
            Transform* t = pick(levels);
            switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
                case 0:
                case 1:
                    t->setLocalPosition(t->localPosition() + Vec3(uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f),
                                                                  uniform(-0.3f, 0.3f)));
                    break;
                case 2:
                    // Multiplying from the left turns the level about its parent's y axis, not its
                    // own.
                    t->setLocalRotation(angleAxis(uniform(-40, 40), Vec3(0, 1, 0)) * t->localRotation());
                    break;
                case 3:
                    t->setLocalScale(scale());
                    break;
                case 4:
                    // One edit in thirty moves a root, so with six edits a frame that is about one
                    // move in five frames.
                    if (chance(0.2f)) {
                        Transform* root = pick(roots);
                        root->setPosition(root->position() +
                                          Vec3(uniform(-0.5f, 0.5f), 0, uniform(-0.5f, 0.5f)));
                    }
                    break;
                default:
                    // About one volume in ten frames is switched on or off.
                    if (chance(0.1f)) {
                        Collider* c = pick(volumes);
                        c->setEnabled(!c->enabled());
                    }
                    break;
            }
        }
        if (scene.regrouped) {
            if (chance(0.2f)) {
                const size_t i = std::uniform_int_distribution<size_t>(0, volumes.size() - 1)(rng);
                Object& o = volumes[i]->object();
                // Going to layer 4 must end the volume's pairs and coming back must begin them
                // again, though no shape has changed.
                o.setLayer(o.layer() == 4 ? homeLayers[i] : 4);
            }
            if (chance(0.04f)) {
                Transform* t = pick(levels);
                broken.emplace_back(t, t->localScale());
                t->setLocalScale(Vec3(std::numeric_limits<float>::infinity(), 1, 1));
            }
            if (!broken.empty() && chance(0.08f)) {
                // Undone last in, first out: a level broken twice in a row has the infinite scale
                // saved second and the finite one first, so unwinding ends on the finite one.
                broken.back().first->setLocalScale(broken.back().second);
                broken.pop_back();
            }
        }
        step();

        PairSet expected;
        // Worked out after the step with no edit in between, so these are the shapes the pass had
        // to judge.
        for (size_t i = 0; i < volumes.size(); ++i) {
            for (size_t j = i + 1; j < volumes.size(); ++j) {
                const Collider& a = *volumes[i];
                const Collider& b = *volumes[j];
                if (!a.isActiveAndEnabled() || !b.isActiveAndEnabled()) continue;
                if (!layerCollision(a.object().layer(), b.object().layer())) continue;
                const WorldShape sa = a.worldShape(), sb = b.worldShape();
                if (!finite(sa.bounds) || !finite(sb.bounds)) continue;  // overlaps nothing
                if (boundsMeet(sa.bounds, sb.bounds) && physics::detail::overlaps(sa, sb))
                    expected.insert(key(a.name(), b.name()));
            }
        }
        ASSERT_EQ(reported, expected) << "frame " << frame;
        // The callbacks fill a set, which hides repeats; the engine's own count would show them.
        ASSERT_EQ(world().pairCount(), expected.size()) << "frame " << frame;
        // Counts the frames whose pairs differ from the frame before.
        if (expected != last) ++changes;
        last = std::move(expected);
    }
    // Guards against a run in which hardly any pair changes and the comparison proves little.
    EXPECT_GT(changes, 20u) << "pairs should begin and end all the time";
}

// GoogleTest builds test names from the labels, so they may hold only letters, digits and
// underscores and must differ. In FarOut, floats near 7000 lie about 0.0005 apart, so rounding
// there is far coarser than near the origin.
INSTANTIATE_TEST_SUITE_P(
    Scenes, TriggerPassRandomTest,
    testing::Values(Scene{"NearTheOrigin", Vec3(0.0f), 2.5f, 0.3f, false, false},
                    Scene{"FarOut", Vec3(3000, -200, -7000), 2.5f, 0.3f, false, false},
                    Scene{"StronglyScaled", Vec3(40, 0, 40), 3.0f, 0.9f, false, false},
                    Scene{"Stretched", Vec3(-60, 5, 20), 3.0f, 0.8f, true, false},
                    Scene{"CrowdedLayer", Vec3(0.0f), 1.5f, 0.3f, false, true},
                    Scene{"Regrouped", Vec3(0.0f), 2.5f, 0.3f, false, false, true},
                    Scene{"CrowdedRegrouped", Vec3(0.0f), 1.5f, 0.3f, false, true, true}),
    [](const testing::TestParamInfo<Scene>& info) { return std::string(info.param.what); });

}  // namespace
