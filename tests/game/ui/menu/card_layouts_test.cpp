/*
 * Checks the two kinds of motion in the episode card illustrations: planes that slide when the
 * device is tilted, and timed sequences that turn or shift single elements. CardLayoutKindTest
 * runs the same two tests on four templates, with the expected positions kept in a table, while
 * the tests on the plain fixture look at single layouts. A test creates a layout with Make, calls
 * Init, moves simulated time on and disposes the layout itself. The tilt is static input state
 * shared between tests, so TearDown sets it back to zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/assets/asset_manager.hpp"
#include "platform/core/object.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/game/ui/widgets/widget_test_fixture.hpp"
#include "ui/menu/episode_card_layout_city.hpp"
#include "ui/menu/episode_card_layout_library.hpp"
#include "ui/menu/parallax_card_layout.hpp"

namespace kvo::zeph::test {
namespace {

using platform::input::InputControl;

constexpr const char* CITY = "EpisodeCardLayoutCity_VProc.template";
constexpr const char* JUNKYARD = "EpisodeCardLayoutJunkyard_VProc.template";
constexpr const char* LIBRARY = "EpisodeCardLayoutLibrary_VProc.template";
constexpr const char* PIRATE = "EpisodeCardLayoutPirate_VProc.template";

class CardLayoutTest : public WidgetTest {
protected:
    void TearDown() override {
        // Without this a tilt set by one test would still push the planes in the next one.
        InputControl::setAcceleration(platform::Vec3(0.0f));
        WidgetTest::TearDown();
    }
    // Created the way a world card creates its illustration.
    template <typename T = ParallaxCardLayout>
    T* Make(const std::string& key) {
        // A failed creation is handed back as null for the caller's ASSERT_NE to report, so the
        // parent is set only when there is a layout.
        T* layout = velmo::AssetManager::Instance()->CreateUnmanagedComponent<T>(key);
        if (layout) layout->transform().setParent(&canvas->transform(), false);
        return layout;
    }
    static void Tilt(float x) { InputControl::setAcceleration(platform::Vec3(x, 0.0f, 0.0f)); }
    // Looks the child up by its full path below the layout. The result is null when there is no
    // such object, so callers check it before use.
    static platform::ui::RectTransform* Rect(ParallaxCardLayout* layout, const std::string& child) {
        platform::Object* object = platform::findByPath(layout->object().path() + "/" + child);
        return object ? platform::ui::rectOf(*object) : nullptr;
    }
    // Brings the angle into the range from -180 to 180, so that a swing to the negative side can
    // be compared directly: 310 becomes 310 - 360 = -50.
    static float Turn(const platform::ui::RectTransform& rect) {
        float z = rect.localEulerAngles().z;
        while (z > 180.0f) z -= 360.0f;
        while (z < -180.0f) z += 360.0f;
        return z;
    }
    // How far each plane has drifted from where Init found it.
    static std::vector<float> Drifts(ParallaxCardLayout* layout) {
        // The drift is the starting x minus the current x, so a plane that has slid towards
        // smaller x counts as positive.
        std::vector<float> drifts;
        for (const ParallaxPlane& plane : layout->m_ParallaxPlanes)
            drifts.push_back(plane.m_OriginalPos.x - plane.m_PlaneRoot->localPosition().x);
        return drifts;
    }
    static void ExpectDrifts(ParallaxCardLayout* layout, const std::vector<float>& expected) {
        const std::vector<float> drifts = Drifts(layout);
        // Ends this helper before the loop could read past the shorter list. It returns only from
        // here; the calling test goes on.
        ASSERT_EQ(drifts.size(), expected.size());
        for (size_t i = 0; i < drifts.size(); ++i)
            EXPECT_NEAR(drifts[i], expected[i], 1e-3f) << "plane " << i;
    }
};

// TurnZ is read as an angle in degrees, X and Y as local positions.
enum class Axis { TurnZ, X, Y };

// Where an animated element is after the layout has played for `at` seconds.
struct Motion {
    const char* path;
    Axis axis;
    // Counted from Init, not from the entry before. Entries of one layout must be in rising order,
    // because the test can only play forward.
    double at;
    float value;
};

struct LayoutCase {
    const char* name;
    const char* key;
    // The number of sequences the layout must hold right after Init.
    size_t sequences;
    std::vector<Motion> motions;
};

class CardLayoutKindTest : public CardLayoutTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(CardLayoutKindTest, TiltSlidesThePlanesFrontFasterUntilTheFirstReachesItsLimit) {
    ParallaxCardLayout* layout = Make(GetParam().key);
    ASSERT_NE(layout, nullptr);
    // The title belongs to no plane, so its position is kept here to show later that tilting
    // leaves it alone.
    const platform::Vec3 title = layout->Title->localPosition();
    layout->Init(true);
    Tilt(0.1f);
    step();
    // factor 0.15: plane i (from 1 at the back) moves 0.15 x i.
    ExpectDrifts(layout, {0.15f, 0.30f, 0.45f});
    // Maxima 20, 40, 60: the 134th step would take the back plane to 20.1.
    step(200);
    // 133 steps of 0.15, 0.30 and 0.45 give 19.95, 39.9 and 59.85. The step that would cross a
    // limit is dropped whole instead of being cut to fit, so the planes rest just short of their
    // maxima.
    ExpectDrifts(layout, {19.95f, 39.9f, 59.85f});
    // Tilting back has to work at once from the limit: 19.95 - 0.15 = 19.8.
    Tilt(-0.1f);
    step();
    ExpectDrifts(layout, {19.8f, 39.6f, 59.4f});
    EXPECT_EQ(layout->Title->localPosition(), title);
    layout->Dispose();
}

TEST_P(CardLayoutKindTest, IdleAnimationsMoveTheirElements) {
    const LayoutCase& c = GetParam();
    ParallaxCardLayout* layout = Make(c.key);
    ASSERT_NE(layout, nullptr);
    layout->Init(true);
    EXPECT_EQ(layout->Sequences().size(), c.sequences);
    double played = 0.0;
    for (const Motion& motion : c.motions) {
        // Plays only the time still lacking: entries at 10, 10 and 20 seconds add 10, 0 and 10.
        stepSeconds(motion.at - played);
        played = motion.at;
        platform::ui::RectTransform* element = Rect(layout, motion.path);
        ASSERT_NE(element, nullptr) << motion.path;
        const float value = motion.axis == Axis::TurnZ ? Turn(*element)
                            : motion.axis == Axis::X   ? element->localPosition().x
                                                       : element->localPosition().y;
        // The tolerance is half a degree or half a unit, depending on the axis.
        EXPECT_NEAR(value, motion.value, 0.5f) << motion.path << " at " << motion.at << " s";
    }
    layout->Dispose();
    // Read right after Dispose with no frame in between, so the sequences must be dropped at once.
    EXPECT_TRUE(layout->Sequences().empty());
}

// Each row gives the name, template, sequence count and motions. Paired elements swing as mirror
// images, as the search lights do with -50 and 50 degrees at 10 seconds. Later entries for the
// same element check the way back or a repeat: SearchLight1 is at 0 again after 20 seconds, and
// the pirate water is at -200 both at 10 and at 26.5 + 10 seconds, one whole cycle later.
INSTANTIATE_TEST_SUITE_P(Worlds, CardLayoutKindTest,
                         ::testing::Values(LayoutCase{"City",
                                                      CITY,
                                                      3,
                                                      {{"Plane1/SearchLight1", Axis::TurnZ, 10.0, -50.0f},
                                                       {"Plane1/SearchLight2", Axis::TurnZ, 10.0, 50.0f},
                                                       {"Plane1/SearchLight1", Axis::TurnZ, 20.0, 0.0f},
                                                       {"Plane0/Clouds", Axis::TurnZ, 90.0, 90.0f}}},
                                           LayoutCase{"Junkyard",
                                                      JUNKYARD,
                                                      2,
                                                      {{"Plane2/BossLeftArm", Axis::TurnZ, 10.0, -50.0f},
                                                       {"Plane0/Clouds", Axis::X, 30.0, 150.0f},
                                                       // Each loop jumps back to the start x.
                                                       {"Plane0/Clouds", Axis::X, 75.0, -75.0f}}},
                                           LayoutCase{"Library",
                                                      LIBRARY,
                                                      4,
                                                      {{"Plane2/NubboLeftArm", Axis::TurnZ, 10.0, -30.0f},
                                                       {"Plane2/NubboRightArm", Axis::TurnZ, 10.0, 30.0f},
                                                       {"Plane2/Bullet", Axis::X, 360.0, 150.0f},
                                                       {"Plane2/BulletTail", Axis::X, 540.0, 80.0f},
                                                       {"Plane1/InkDrop1", Axis::X, 600.0, -900.0f},
                                                       // Played once: they stay at their end.
                                                       {"Plane2/Bullet", Axis::X, 700.0, 150.0f}}},
                                           LayoutCase{"Pirate",
                                                      PIRATE,
                                                      4,
                                                      {{"Plane2/Tentacle2", Axis::TurnZ, 5.0, -15.0f},
                                                       {"Plane2/Tentacle1", Axis::TurnZ, 8.0, 25.0f},
                                                       {"Plane0/Water", Axis::Y, 10.0, -200.0f},
                                                       {"Plane1/Ship", Axis::Y, 12.0, -50.0f},
                                                       {"Plane1/Ship", Axis::TurnZ, 19.0, -10.0f},
                                                       {"Plane1/Ship", Axis::TurnZ, 26.5, 0.0f},
                                                       {"Plane0/Water", Axis::Y, 26.5 + 10.0, -200.0f}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardLayoutTest, LibraryTiltGrowsShelvesAndBackgroundEvenWithoutPlanes) {
    auto* layout = Make<EpisodeCardLayoutLibrary>(LIBRARY);
    ASSERT_NE(layout, nullptr);
    // With no planes left, the growth checked below can't come from the code that moves them.
    layout->m_ParallaxPlanes.clear();
    layout->Init(true);
    Tilt(0.1f);
    step(10);
    // Ten steps of 0.15 x 0.01 grow the front shelves to 1.015; the factor 0.007 takes the back
    // shelves and the background to 1.0105. Each element is read on a different axis.
    EXPECT_NEAR(layout->m_ShelvesFront->localScale().x, 1.0f + 10 * 0.15f * 0.01f, 1e-4f);
    EXPECT_NEAR(layout->m_ShelvesBack->localScale().y, 1.0f + 10 * 0.15f * 0.007f, 1e-4f);
    EXPECT_NEAR(layout->m_Background->localScale().z, 1.0f + 10 * 0.15f * 0.007f, 1e-4f);
    layout->Dispose();
}

TEST_F(CardLayoutTest, DisabledLayoutStandsStillAndResumesWhereItPaused) {
    auto* layout = Make<EpisodeCardLayoutCity>(CITY);
    ASSERT_NE(layout, nullptr);
    layout->Init(true);
    Tilt(0.1f);
    step(10);
    // The ten steps above already used 10/60 of a second, so this brings the played time to 5
    // seconds, halfway through the first swing.
    stepSeconds(5.0 - 10.0 / 60.0);
    const float turned = Turn(*layout->m_SearchLight1);
    // Only a bound, since the angle halfway depends on how the swing is eased; it shows that the
    // light is really moving before the pause.
    EXPECT_LT(turned, -10.0f);
    const std::vector<float> drifts = Drifts(layout);

    layout->SetEnableAnimations(false);
    stepSeconds(3.0);
    EXPECT_FLOAT_EQ(Turn(*layout->m_SearchLight1), turned);
    // The tilt of 0.1 is still set during the pause, so unchanged drifts mean that the layout
    // ignores it and not that there was none.
    EXPECT_EQ(Drifts(layout), drifts);

    // Setting the same value twice adds no second tilt.
    layout->SetEnableAnimations(true);
    layout->SetEnableAnimations(true);
    Tilt(-0.1f);
    step();
    // A tilt handler added twice would move the back plane by 0.30 in this one step instead of
    // 0.15.
    ExpectDrifts(layout, {drifts[0] - 0.15f, drifts[1] - 0.30f, drifts[2] - 0.45f});
    Tilt(0.0f);
    // Five seconds played before the pause, five after: the first half swing ends.
    stepSeconds(5.0 - 1.0 / 60.0);
    EXPECT_NEAR(Turn(*layout->m_SearchLight1), -50.0f, 0.5f);
    layout->Dispose();
}

TEST_F(CardLayoutTest, InitWithoutAnimationsLeavesEverythingStill) {
    auto* layout = Make<EpisodeCardLayoutCity>(CITY);
    ASSERT_NE(layout, nullptr);
    layout->Init(false);
    EXPECT_FALSE(layout->EnableAnimations());
    // Gives both kinds of motion their chance, a tilt and two seconds of playing, so that standing
    // still means something.
    Tilt(0.1f);
    stepSeconds(2.0);
    ExpectDrifts(layout, {0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(Turn(*layout->m_SearchLight1), 0.0f, 1e-4f);
    layout->Dispose();
}

}  // namespace
}  // namespace kvo::zeph::test
