/*
 * Tests of two label helpers: one bends the letters of a text along height, angle and scale
 * curves, the other keeps an icon beside the text. The bend tests build a label, save its straight
 * vertices once the layout has settled, let the curve run and compare the committed vertices with
 * the saved ones. The icon tests make the icon a child of the label and read its anchored position
 * after activation and again after the text grows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/text.hpp"
#include "tests/game/ui/widgets/widget_test_fixture.hpp"
#include "ui/widgets/text_icon_anchor.hpp"
#include "ui/widgets/text_mesh_curve_util.hpp"

namespace kvo::zeph::test {
namespace {

// Works on one label at a time. Make() replaces the pointers, and Activate() has to follow it
// before Raise() is used, since Raise() subtracts the straight vertices saved there.
class CurvedTextTest : public WidgetTest {
protected:
    // A label with the curves, created inactive; Activate() creates it.
    TextMeshCurveUtil* Make(const std::string& text, platform::AnimationCurve height = {},
                            platform::AnimationCurve angle = {}, platform::AnimationCurve scale = {},
                            bool reversed = false) {
        object = UIObject("Title", nullptr, platform::Vec2(600.0f, 100.0f));
        object->setActive(false);
        label = object->add<platform::ui::Text>();
        label->setFontSize(20.0f);
        label->setText(text);
        label->setReverseVertexOrder(reversed);
        curve = object->add<TextMeshCurveUtil>();
        curve->m_HeightCurve = std::move(height);
        curve->m_AngleCurve = std::move(angle);
        curve->m_ScaleCurve = std::move(scale);
        return curve;
    }
    // Creates the label and lets its layout settle (a layout pass regenerates the text and drops
    // any bend), keeps its straight layout, then enables the curve again as a screen would once
    // the label is laid out; the bend follows a frame later.
    void Activate() {
        object->setActive(true);
        step(2);
        label->regenerate();
        // An empty text may have no mesh at all, in which case `straight` is left as it was.
        if (!label->meshes().empty()) straight = label->meshes()[0].vertices;
        curve->setEnabled(false);
        curve->setEnabled(true);
        step();
    }
    // Vertical offset of a character's quad from its straight place (bottom-left corner).
    float Raise(int character) {
        const platform::ui::TextCharacter& c = label->characters()[character];
        // The bent vertices are looked up by the character's material, but `straight` holds mesh 0
        // alone, so this suits texts drawn with a single material. The checked at() throws on a
        // bad index instead of reading past the end.
        const std::vector<platform::Vec3>& bent = label->committedVertices(c.materialIndex);
        return bent.at(c.firstVertexIndex).y - straight.at(c.firstVertexIndex).y;
    }

    platform::Object* object = nullptr;
    platform::ui::Text* label = nullptr;
    TextMeshCurveUtil* curve = nullptr;
    std::vector<platform::Vec3> straight;
};

TEST_F(CurvedTextTest, HeightFollowsThePlaceInTheTextCountingSkippedCharacters) {
    struct Case {
        const char* name;
        std::string text;
        bool reversed;
        std::vector<std::pair<int, float>> raises;  // character index, raise
    };
    // The height curve runs from 0 to 10, and a character's place is its index over the last
    // index, so "abc" has places 0, 0.5 and 1 and raises 0, 5 and 10. Reversed vertex order
    // mirrors the place. A single letter has no last index to divide by and takes place 0, or 1
    // when reversed.
    const std::vector<Case> cases = {
        {"three letters", "abc", false, {{0, 0.0f}, {1, 5.0f}, {2, 10.0f}}},
        {"reversed", "abc", true, {{0, 10.0f}, {1, 5.0f}, {2, 0.0f}}},
        {"a space counts", "a b", false, {{0, 0.0f}, {2, 10.0f}}},
        {"one letter", "a", false, {{0, 0.0f}}},
        {"one letter reversed", "a", true, {{0, 10.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make(c.text, platform::AnimationCurve::linear(0.0f, 0.0f, 1.0f, 10.0f), {}, {}, c.reversed);
        Activate();
        for (const auto& [index, raise] : c.raises) EXPECT_NEAR(Raise(index), raise, 1e-4f) << index;
        platform::destroy(object);
        step();
    }
}

TEST_F(CurvedTextTest, LettersTurnAndScaleAboutTheirCentresIntoTheLabelsPlane) {
    // Both curves are flat, so each letter turns by 90 degrees and doubles in size wherever it
    // stands in the text.
    Make("ab", {}, platform::AnimationCurve::linear(0.0f, 90.0f, 1.0f, 90.0f),
         platform::AnimationCurve::linear(0.0f, 2.0f, 1.0f, 2.0f));
    Activate();
    const platform::ui::TextCharacter& b = label->characters()[1];
    const std::vector<platform::Vec3>& bent = label->committedVertices(0);
    const int v = b.firstVertexIndex;
    // Vertices v and v + 2 are opposite corners of the quad, so their midpoint is its centre.
    const platform::Vec3 centre = (straight[v] + straight[v + 2]) * 0.5f;
    for (int k = 0; k < 4; ++k) {
        // A quarter turn takes (x, y) to (-y, x), and the scale doubles that: a corner at (5, 10)
        // from the centre ends at (-20, 10).
        const platform::Vec3 from = straight[v + k] - centre;
        const platform::Vec3 to = bent[v + k] - centre;
        // Turned a quarter about z and doubled; every vertex in the plane.
        EXPECT_NEAR(to.x, -2.0f * from.y, 1e-3f);
        EXPECT_NEAR(to.y, 2.0f * from.x, 1e-3f);
        EXPECT_FLOAT_EQ(bent[v + k].z, 0.0f);
    }
    // Again: the same picture, not bent twice.
    const std::vector<platform::Vec3> once = bent;
    // `once` is a copy because `bent` may refer to the storage this call rewrites. A bend applied
    // on top of the last one would turn the letters by 180 degrees and make them four times as
    // large.
    curve->ApplyCurveToText();
    EXPECT_EQ(label->committedVertices(0), once);
}

TEST_F(CurvedTextTest, EmptyTextIsRegeneratedAndNotBent) {
    Make("", platform::AnimationCurve::linear(0.0f, 0.0f, 1.0f, 10.0f));
    Activate();
    // Taken after activation, so an unchanged count shows that the call below committed no
    // vertices for the empty text.
    const int commits = label->commitCount();
    curve->ApplyCurveToText();
    EXPECT_EQ(label->commitCount(), commits);
    // A line break has no quad to read.
    label->setText("a\nb");
    curve->ApplyCurveToText();
    // A higher count shows that the letters around the break were still committed.
    EXPECT_GT(label->commitCount(), commits);
}

TEST_F(CurvedTextTest, IconSitsLeftOfTheTextOrAtItsMinimum) {
    struct Case {
        const char* name;
        std::string text;  // 10 units a letter
        float x;
    };
    // x is minus the larger of text width plus offset and the minimum. Ten letters give 100 + 8 =
    // 108. Two letters give 20 + 8 = 28, which is under the minimum of 40, so 40 is used.
    const Case cases[] = {{"long text", "0123456789", -108.0f}, {"short text", "ab", -40.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Object* labelObject = UIObject("Label", nullptr, platform::Vec2(400.0f, 60.0f));
        auto* text = labelObject->add<platform::ui::Text>();
        text->setFontSize(20.0f);
        text->setText(c.text);
        platform::Object* icon = UIObject("Icon", labelObject, platform::Vec2(30.0f, 30.0f));
        // Kept inactive until the offset and minimum are set, because the anchor places the icon
        // on activation.
        icon->setActive(false);
        // The y of 7 is there to show that the anchor moves the icon along x and leaves its height
        // alone.
        platform::ui::rectOf(*icon)->setAnchoredPosition(platform::Vec2(0.0f, 7.0f));
        auto* anchor = icon->add<TextIconAnchor>();
        anchor->m_Offset = 8.0f;
        anchor->m_MinimumPosition = 40.0f;
        icon->setActive(true);
        platform::ui::RectTransform& rect = *platform::ui::rectOf(*icon);
        EXPECT_FLOAT_EQ(rect.anchoredPosition().x, c.x);
        EXPECT_FLOAT_EQ(rect.anchoredPosition().y, 7.0f);
        // With the pivot and both anchors at x = 1, the position measures from the label's right
        // edge to the icon's right edge, which is why it is negative.
        EXPECT_FLOAT_EQ(rect.pivot().x, 1.0f);
        EXPECT_FLOAT_EQ(rect.anchorMin().x, 1.0f);
        EXPECT_FLOAT_EQ(rect.anchorMax().x, 1.0f);
        // A longer text moves it on the next frame.
        text->setText(c.text + "0123456789");
        step();
        // The short text now has twelve letters, so 120 + 8 = 128 is above the minimum and both
        // cases follow the same formula.
        EXPECT_FLOAT_EQ(rect.anchoredPosition().x, -(text->renderedWidth() + 8.0f));
        platform::destroy(labelObject);
    }
}

TEST_F(CurvedTextTest, IconWithoutALabelSwitchesItselfOff) {
    platform::Object* parent = UIObject("NoLabel");
    platform::Object* icon = UIObject("Icon", parent, platform::Vec2(30.0f, 30.0f));
    icon->setActive(false);
    platform::ui::rectOf(*icon)->setAnchoredPosition(platform::Vec2(12.0f, 3.0f));
    auto* anchor = icon->add<TextIconAnchor>();
    icon->setActive(true);
    step();
    // With no text on the parent to measure, the component disables itself and leaves the position
    // set above untouched in x and y.
    EXPECT_FALSE(anchor->enabled());
    EXPECT_EQ(platform::ui::rectOf(*icon)->anchoredPosition(), platform::Vec2(12.0f, 3.0f));
}

}  // namespace
}  // namespace kvo::zeph::test
