/*
 * Checks a title screen's looping motion by stepping time to the points where each tween should be
 * at an extreme. The fixture builds three limbs and two lightning images by hand and assigns them
 * to the layout; each test then calls Init, with or without animation. Times add up across the
 * steps of a test, so changing one step shifts each later check.
 */
#include <gtest/gtest.h>

#include "app/preloader/title_screen_layout.hpp"
#include "platform/core/object.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace kvo::zeph::test {
namespace {

class TitleScreenLayoutTest : public platform::testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform::Object* root = platform::ui::createUIObject("TitleScreen");
        layout = root->add<TitleScreenLayout>();
        auto rect = [&](const char* name) {
            return platform::ui::rectOf(*platform::ui::createUIObject(name, &root->transform()));
        };
        auto image = [&](const char* name) {
            return platform::ui::createUIObject(name, &root->transform())->add<platform::ui::Image>();
        };
        // The parts must be in place before Init, which the tests call themselves.
        layout->m_ChestTentacle1 = rect("ChestTentacle1");
        layout->m_ChestTentacle2 = rect("ChestTentacle2");
        layout->m_CanArm = rect("CanArm");
        layout->m_Lightning1 = image("Lightning1");
        layout->m_Lightning2 = image("Lightning2");
    }

    static float Turn(const platform::ui::RectTransform& rect) {
        // Euler angles can read as 0 to 360 degrees, so a turn of -15 may come back as 345; taking
        // off 360 restores the sign.
        float z = rect.localEulerAngles().z;
        while (z > 180.0f) z -= 360.0f;
        return z;
    }

    TitleScreenLayout* layout = nullptr;
};

TEST_F(TitleScreenLayoutTest, LimbsSwayAndLightningFlashesWhileAnimated) {
    layout->Init(true);
    // Three limb swings and two flashes.
    EXPECT_EQ(layout->Sequences().size(), 5u);
    EXPECT_FLOAT_EQ(layout->m_Lightning1->alpha(), 0.0f);
    // Only alpha hides the image; its red channel stays at full.
    EXPECT_FLOAT_EQ(layout->m_Lightning1->color().r, 1.0f);

    // Each flash after its own start delay: 0.5 s and 1 s, in over 0.2 s.
    stepSeconds(0.9);
    // At 0.9 s the first flash is full, since 0.5 + 0.2 = 0.7, while the second does not begin
    // until 1.0.
    EXPECT_FLOAT_EQ(layout->m_Lightning1->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(layout->m_Lightning2->alpha(), 0.0f);
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(layout->m_Lightning2->alpha(), 1.0f);

    // Half a swing each: +35 over 8 s, -15 over 5 s, +20 over 6 s; then back.
    stepSeconds(5.0 - 1.2);
    // The steps so far add up to 5 s (0.9 + 0.3 + 3.8). The next checks fall at 6, 8 and 16 s, the
    // last being one full swing out and back for the first tentacle.
    EXPECT_NEAR(Turn(*layout->m_ChestTentacle2), -15.0f, 0.1f);
    stepSeconds(1.0);
    EXPECT_NEAR(Turn(*layout->m_CanArm), 20.0f, 0.1f);
    stepSeconds(2.0);
    EXPECT_NEAR(Turn(*layout->m_ChestTentacle1), 35.0f, 0.1f);
    stepSeconds(8.0);
    EXPECT_NEAR(Turn(*layout->m_ChestTentacle1), 0.0f, 0.1f);
}

TEST_F(TitleScreenLayoutTest, StillWithoutAnimations) {
    layout->Init(false);
    EXPECT_FALSE(layout->EnableAnimations());
    // Three seconds is well into an 8 s half swing, so a running tween would have turned the
    // tentacle visibly.
    stepSeconds(3.0);
    EXPECT_NEAR(Turn(*layout->m_ChestTentacle1), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(layout->m_Lightning1->alpha(), 0.0f);
}

}  // namespace
}  // namespace kvo::zeph::test
