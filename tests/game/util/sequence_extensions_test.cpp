/*
 * Plays the sequence helpers on real widgets and reads back what the widgets show. The fixture
 * makes a canvas group, an image and a label for each test and sets the frame length to 0.01
 * seconds. A test builds a sequence, lets a helper append or insert its tweens, and then either
 * lets frames pass with stepSeconds or pauses the sequence and seeks to an exact instant. The
 * number rolls run as a table of start, end and expected last text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/transform.hpp"
#include "platform/testkit/engine_test.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "util/sequence_extensions.hpp"

namespace kvo::zeph::test {
namespace {

using platform::tween::Sequence;
namespace ui = platform::ui;

class SequenceExtensionsTest : public platform::testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setFrameDelta(0.01);
        groupObject = ui::createUIObject("Group");
        group = groupObject->add<ui::CanvasGroup>();
        imageObject = ui::createUIObject("Image");
        image = imageObject->add<ui::Image>();
        label = ui::createUIObject("Label")->add<ui::Text>();
    }
    float Scale(platform::Object* object) { return object->transform().localScale().x; }

    platform::Object* groupObject = nullptr;
    ui::CanvasGroup* group = nullptr;
    platform::Object* imageObject = nullptr;
    ui::Image* image = nullptr;
    ui::Text* label = nullptr;
};

TEST_F(SequenceExtensionsTest, FadesEndOnTheirValuesWhateverTheStart) {
    // These starts differ from the ends, so the fades must do real work: the group goes from alpha
    // 0.3 to 1 and from scale 2 to 1, the image from alpha 0.7 to 0.
    group->setAlpha(0.3f);
    groupObject->transform().setLocalScale(platform::Vec3(2.0f));
    image->setColor(platform::Color(0.2f, 0.4f, 0.6f, 0.7f));
    Sequence sequence = platform::tween::sequence();
    SequenceExtensions::AppendFadeIn(sequence, group);
    SequenceExtensions::AppendFadeOut(sequence, image, true, 0.2f, 0.5f);
    // The fade-out is appended, so it waits for the fade-in. At 0.2 seconds the group is still
    // part way; 0.4 seconds more cover its rest and the 0.2 second fade-out.
    stepSeconds(0.2);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    stepSeconds(0.4);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(Scale(groupObject), 1.0f);
    EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Scale(imageObject), 0.5f);
    // The fade keeps the graphic's colour.
    EXPECT_FLOAT_EQ(image->color().g, 0.4f);
}

TEST_F(SequenceExtensionsTest, InsertsAtOneTimeRunTogether) {
    Sequence sequence = platform::tween::sequence();
    SequenceExtensions::InsertFadeOut(sequence, 0.1f, group, false, 0.2f);
    SequenceExtensions::InsertFadeIn(sequence, 0.1f, image, false, 0.2f);
    stepSeconds(0.05);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);  // untouched before its start
    // At 0.15 seconds both fades are 0.05 into their 0.2, so one alpha mirrors the other. The
    // sequence ends at 0.1 + 0.2 = 0.3.
    stepSeconds(0.1);
    EXPECT_NEAR(group->alpha(), 1.0f - image->alpha(), 1e-5f);
    EXPECT_NEAR(sequence.duration(), 0.3f, 1e-5f);
}

TEST_F(SequenceExtensionsTest, PulsePeaksHalfway) {
    Sequence sequence = platform::tween::sequence();
    SequenceExtensions::AppendPulse(sequence, &groupObject->transform());
    // A paused sequence takes no frame time, so each seek shows exactly the instant asked for.
    sequence.pause();
    sequence.seek(0.15f);
    EXPECT_FLOAT_EQ(Scale(groupObject), 1.12f);
    sequence.seek(0.3f);
    EXPECT_FLOAT_EQ(Scale(groupObject), 1.0f);
}

struct RollCase {
    std::string name;
    int64_t start;
    int64_t end;
    bool useFormat;
    std::string last;
};

class NumberRollTest : public SequenceExtensionsTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(NumberRollTest, EndsOnTheExactValue) {
    const RollCase& c = GetParam();
    Sequence sequence = platform::tween::sequence();
    SequenceExtensions::AppendNumberRoll(sequence, label, c.start, c.end, c.useFormat);
    stepSeconds(1.0);
    EXPECT_EQ(label->text(), c.last);
}

// 9007199254740993 is 2^53 + 1, which a double cannot hold, so a roll that ended on a converted
// double would show a neighbouring number. The last case ends on the largest value an int64_t has,
// where rounding upwards would leave the range.
INSTANTIATE_TEST_SUITE_P(
    Rolls, NumberRollTest,
    ::testing::Values(RollCase{"Formatted", 0, 1234, true, "1,234"},
                      RollCase{"Plain", 0, 1234, false, "1234"}, RollCase{"Down", 50, -7, false, "-7"},
                      RollCase{"BeyondThirtyTwoBits", 0, 9007199254740993, false, "9007199254740993"},
                      RollCase{"Largest", INT64_MAX - 5, INT64_MAX, false, std::to_string(INT64_MAX)}),
    [](const auto& info) { return info.param.name; });

TEST_F(SequenceExtensionsTest, RollValuesRoundHalfToEven) {
    Sequence sequence = platform::tween::sequence();
    SequenceExtensions::AppendNumberRoll(sequence, label, int64_t(0), int64_t(10), false, true, 1.0f);
    sequence.pause();
    // A quarter of 10 is 2.5 and goes down to the even 2; 3.5 goes up to the even 4. Rounding
    // halves up would show 3 first.
    sequence.seek(0.25f);
    EXPECT_EQ(label->text(), "2");
    sequence.seek(0.35f);
    EXPECT_EQ(label->text(), "4");
}

TEST_F(SequenceExtensionsTest, FloatRollUsesTheCallersFormat) {
    Sequence sequence = platform::tween::sequence();
    SequenceExtensions::InsertNumberRoll(sequence, 0.0f, label, 0.0f, 7.0f, "{0:0}/10");
    stepSeconds(1.0);
    EXPECT_EQ(label->text(), "7/10");
}

}  // namespace
}  // namespace kvo::zeph::test
