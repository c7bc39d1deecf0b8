#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "platform/input/input.hpp"
#include "platform/ui/detail/text_layout.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/text.hpp"
#include "ui_fixture.hpp"

using namespace platform;
using namespace platform::ui;
using input::InputControl;

namespace {

// A 400 × 400 view over a 400 × 1000 content whose top starts at the view's top.
class ScrollTest : public ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Object* view = box("Scroll", root, Vec2(0), Vec2(400, 400));
        scroll = view->add<ScrollRect>();
        scroll->setHorizontal(false);
        Object* c = box("Content", view, Vec2(0), Vec2(400, 1000), false);
        content = &rt(c);
        content->setAnchorMin(Vec2(0, 1));
        content->setAnchorMax(Vec2(1, 1));
        content->setPivot(Vec2(0.5f, 1));
        content->setSizeDelta(Vec2(0, 1000));
        scroll->setContent(content);
        scroll->onValueChanged.add([this](Vec2 p) { positions.push_back(p.y); });
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> positions;
};

TEST_F(ScrollTest, NormalisedPositionRunsFromTopToBottom) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->setVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600.0f);
    scroll->setVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 450.0f);
    step();
    ASSERT_FALSE(positions.empty());
    EXPECT_FLOAT_EQ(positions.back(), 0.25f);
}

TEST_F(ScrollTest, DraggingPastTheEdgeIsDampedAndSpringsBackOnUnscaledTime) {
    setTimeScale(0.0f);  // the scroll view runs on unscaled time
    Vec2 p = screen(Vec2(0));
    InputControl::pointerDown(0, p);
    InputControl::pointerMove(0, p - Vec2(0, 20));   // begins the drag
    InputControl::pointerMove(0, p - Vec2(0, 220));  // 200 below the top edge
    step();
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -200.0f) << "rubber band";
    EXPECT_LT(scroll->velocity().y, 0.0f) << "measured while dragging";
    InputControl::pointerUp(0, p - Vec2(0, 220));
    step(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);
    EXPECT_EQ(scroll->velocity(), Vec2(0.0f));
}

TEST_F(ScrollTest, InertiaDecaysAndStopsBelowOneUnitPerSecond) {
    setTimeScale(0.0f);
    scroll->setVelocity(Vec2(0, 300));
    step();
    float dt = 1.0f / 60.0f;
    EXPECT_NEAR(content->anchoredPosition().y, 300 * dt, 1e-3f);
    EXPECT_NEAR(scroll->velocity().y, 300 * std::pow(0.135f, dt), 1e-2f);
    step(200);  // 300 × 0.135^t drops below 1 after about 2.9 s
    EXPECT_EQ(scroll->velocity().y, 0.0f);
    float rest = content->anchoredPosition().y;
    step();
    EXPECT_EQ(content->anchoredPosition().y, rest);
    EXPECT_GT(rest, 0.0f);
    EXPECT_LT(rest, 600.0f);
}

TEST_F(ScrollTest, WithoutContentItLogsOnceAndDoesNothing) {
    Object* bare = box("Bare", root, Vec2(0, 500), Vec2(100, 100));
    auto* empty = bare->add<ScrollRect>();
    EXPECT_EQ(empty->normalizedPosition(), Vec2(0.0f));
    empty->setNormalizedPosition(Vec2(0.5f));
    Vec2 p = screen(Vec2(0, 500));
    InputControl::swipe(p, p + Vec2(0, 100), 3);
    step(5);
    EXPECT_EQ(logs().lines(log::Level::Warning).size(), 1u);
    EXPECT_TRUE(logs().contains("has no content"));
    EXPECT_FALSE(std::isnan(empty->velocity().y));
    logs().expectNoErrors();
}

using UiTextTest = ui::testing::UiTest;

TEST_F(UiTextTest, TagsAreKeptParsedOutAndShapeTheCharacters) {
    Object* o = box("Label", root, Vec2(0), Vec2(400, 100), false);
    auto* t = o->add<Text>();
    t->setFontSize(20);
    t->setText("<b>Hi</b> <color=#FF000080>yo</color><size=200%>!</size><wave>");
    EXPECT_EQ(t->text(), "<b>Hi</b> <color=#FF000080>yo</color><size=200%>!</size><wave>");
    EXPECT_EQ(t->parsedText(), "Hi yo!<wave>");
    // 11 characters of 10 units and one of 20.
    EXPECT_FLOAT_EQ(t->preferredWidth(), 11 * 10 + 20);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 1.2f * 40);

    const auto& chars = t->characters();
    ASSERT_EQ(chars.size(), 12u);
    EXPECT_EQ(chars[0].code, uint32_t('H'));
    EXPECT_TRUE(chars[0].style & ui::detail::kBold);
    EXPECT_FALSE(chars[2].visible);
    EXPECT_EQ(chars[3].firstVertexIndex, 8);
    EXPECT_EQ(chars[3].color, Color32(255, 0, 0, 128));
    EXPECT_EQ(chars[5].pointSize, 40);
    EXPECT_EQ(chars[0].materialIndex, 0);
    EXPECT_EQ(t->meshes()[0].vertices.size(), 11u * 4);
    // Upper-left: the first glyph starts at the rect's left edge.
    EXPECT_FLOAT_EQ(chars[0].bottomLeft.x, -200);
    EXPECT_FLOAT_EQ(t->renderedWidth(), 130);

    t->setRichText(false);
    EXPECT_EQ(t->parsedText(), t->text());
}

TEST_F(UiTextTest, ATagLongerThanTheLimitStaysText) {
    Object* o = box("Label", root, Vec2(0), Vec2(400, 100), false);
    auto* t = o->add<Text>();
    const std::string atLimit = "<size=" + std::string(ui::detail::kMaxTagLength - 7, '0') + "10>";
    const std::string overLimit = "<size=" + std::string(ui::detail::kMaxTagLength - 6, '0') + "10>";
    t->setText(atLimit + "a" + overLimit);
    EXPECT_EQ(t->parsedText(), "a" + overLimit);
}

// A size tag's number reads as strtof reads the whole value: a finite, non-negative one sets the
// size (a percent of the base with '%'), anything else leaves the tag as text.
TEST(RichTextSizeTest, SizesReadAsStrtofReadsThem) {
    const char* values[] = {"0",          "7",           "48",   "007", "16777217", "123456789", "999999999",
                            "1234567890", "99999999999", "1.5",  ".5",  "5.",       "1e2",       "0x10",
                            "+5",         "-5",          " 5",   "5 ",  "inf",      "nan",       "",
                            "4a",         "50%",         "333%", "%",   "1e40"};
    const float base = 10.0f;
    for (const char* value : values) {
        std::string v = value;
        const bool percent = !v.empty() && v.back() == '%';
        if (percent) v.pop_back();
        char* end = nullptr;
        const float f = std::strtof(v.c_str(), &end);
        const bool read = !v.empty() && end == v.c_str() + v.size() && std::isfinite(f) && f >= 0.0f;
        const std::string tag = std::string("<size=") + value + ">";
        const auto chars = ui::detail::parseRichText(tag + "a", true, base);
        if (!read) {
            EXPECT_EQ(chars.size(), tag.size() + 1) << value;
            continue;
        }
        ASSERT_EQ(chars.size(), 1u) << value;
        const float want = percent ? base * f / 100.0f : f;
        EXPECT_EQ(std::memcmp(&chars[0].size, &want, sizeof want), 0) << value << ": " << chars[0].size;
    }
}

TEST_F(UiTextTest, WrapsWithinTheRectAndWrittenVerticesCanBeCommitted) {
    Object* o = box("Body", root, Vec2(0), Vec2(100, 100), false);
    auto* t = o->add<Text>();
    t->setFontSize(20);  // 10 units a character: 10 fit on a line
    t->setText("aaaa bbbb cccc<br>d <color=#fff>e</color>");
    EXPECT_FLOAT_EQ(t->preferredHeight(), 3 * 24);
    const auto& chars = t->characters();
    EXPECT_EQ(chars[10].lineNumber, 1) << "\"cccc\" moves to the next line";
    EXPECT_EQ(chars[15].lineNumber, 2);
    EXPECT_EQ(chars.back().color, Color32(255, 255, 255, 255));

    auto straight = t->meshes();
    t->meshes()[0].vertices[0].y += 5;
    t->commitVertices(0);
    EXPECT_FLOAT_EQ(t->committedVertices(0)[0].y, straight[0].vertices[0].y + 5);
    t->regenerate();
    EXPECT_EQ(t->meshes()[0].vertices, straight[0].vertices) << "regeneration starts from the layout";

    t->setText("");
    EXPECT_EQ(t->characterCount(), 0);
    EXPECT_FLOAT_EQ(t->preferredHeight(), 0);
    EXPECT_EQ(t->textBounds().size(), Vec3(0.0f));
}

// A label regenerated from one text into another (its layout storage reused) draws what a fresh
// label with the second text draws.
// The reused label's characters, meshes, bounds and drawn mesh are the fresh one's.
void ExpectDrawnAlike(Text& reused, Text& fresh) {
    ASSERT_EQ(reused.mesh().size(), fresh.mesh().size());
    for (size_t i = 0; i < reused.mesh().size(); ++i) {
        EXPECT_EQ(reused.mesh()[i].position, fresh.mesh()[i].position) << i;
        EXPECT_EQ(reused.mesh()[i].color, fresh.mesh()[i].color) << i;
    }
    const auto& a = reused.characters();
    const auto& b = fresh.characters();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].code, b[i].code) << i;
        EXPECT_EQ(a[i].lineNumber, b[i].lineNumber) << i;
        EXPECT_EQ(a[i].bottomLeft, b[i].bottomLeft) << i;
        EXPECT_EQ(a[i].topRight, b[i].topRight) << i;
        EXPECT_EQ(a[i].color, b[i].color) << i;
        EXPECT_EQ(a[i].style, b[i].style) << i;
        EXPECT_EQ(a[i].pointSize, b[i].pointSize) << i;
        EXPECT_EQ(a[i].firstVertexIndex, b[i].firstVertexIndex) << i;
    }
    EXPECT_EQ(reused.meshes()[0].vertices, fresh.meshes()[0].vertices);
    EXPECT_EQ(reused.meshes()[0].colors, fresh.meshes()[0].colors);
    EXPECT_EQ(reused.textBounds().center, fresh.textBounds().center);
    EXPECT_EQ(reused.textBounds().size(), fresh.textBounds().size());
}

struct TextSwap {
    const char* name;
    std::string before, after;
    bool wrapping;
    friend void PrintTo(const TextSwap& c, std::ostream* os) { *os << c.name; }
};

class TextSwapTest : public ui::testing::UiTest, public ::testing::WithParamInterface<TextSwap> {
protected:
    Text* label(const std::string& name, const std::string& text) {
        Object* o = box(name, root, Vec2(0), Vec2(100, 100), false);
        auto* t = o->add<Text>();
        t->setFontSize(20);
        t->setWrapping(GetParam().wrapping);
        t->setAlignment(Alignment::MiddleRight);  // line widths and the text height move every glyph
        t->setText(text);
        return t;
    }
};

TEST_P(TextSwapTest, ALabelDrawsItsNewTextAsAFreshOneWould) {
    Text* reused = label("Reused", GetParam().before);
    reused->characters();
    step();
    reused->setText(GetParam().after);
    step();
    Text* fresh = label("Fresh", GetParam().after);
    step();
    ExpectDrawnAlike(*reused, *fresh);
    EXPECT_EQ(reused->fillMeshCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    UiTextTest, TextSwapTest,
    ::testing::Values(TextSwap{"LongerToShorter", "aaaa bbbb cccc<br>dd eeee ffff gg", "123 m", true},
                      TextSwap{"ShorterToLonger", "7 m", "aaaa bbbb cccc<br>dd eeee", true},
                      TextSwap{"WrappedToOneLine", "aaaa bbbb cccc dddd", "<b>ab</b>", true},
                      TextSwap{"TaggedToPlain", "<size=200%>A</size><color=#f00>bc</color>", "abc", false},
                      TextSwap{"PlainToTagged", "abc", "<size=50%>A</size><alpha=#80>bc", false},
                      TextSwap{"ToEmpty", "aaaa<br>bbbb", "", true},
                      TextSwap{"FromEmpty", "", "x<br><br>y", true}),
    [](const ::testing::TestParamInfo<TextSwap>& info) { return std::string(info.param.name); });

// A label whose colour changed after other edits (or none) draws what a fresh label made in its
// final state draws: a recolour keeps the layout only while nothing else moved it.
struct TextRecolour {
    const char* name;
    std::string text;
    void (*edit)(Text&, RectTransform&);
    bool lasts = true;  // the fresh label gets the edit too (written vertices do not outlive a regeneration)
    friend void PrintTo(const TextRecolour& c, std::ostream* os) { *os << c.name; }
};

class TextRecolourTest : public ui::testing::UiTest, public ::testing::WithParamInterface<TextRecolour> {
protected:
    Text* label(const std::string& name) {
        Object* o = box(name, root, Vec2(0), Vec2(100, 100), false);
        auto* t = o->add<Text>();
        t->setFontSize(20);
        t->setAlignment(Alignment::MiddleCenter);
        t->setText(GetParam().text);
        return t;
    }
    static void finalColour(Text& t) { t.setColor(Color(0.2f, 0.4f, 0.6f, 0.3f)); }
};

TEST_P(TextRecolourTest, ARecolouredLabelDrawsAsAFreshOneWould) {
    Text* reused = label("Reused");
    step();
    reused->setColor(Color(1.0f, 1.0f, 1.0f, 0.7f));
    step();
    GetParam().edit(*reused, *reused->rectTransform());
    finalColour(*reused);
    step();
    Text* fresh = label("Fresh");
    if (GetParam().lasts) GetParam().edit(*fresh, *fresh->rectTransform());
    finalColour(*fresh);
    step();

    EXPECT_TRUE(reused->committedVertices(0).empty());
    ExpectDrawnAlike(*reused, *fresh);
}

INSTANTIATE_TEST_SUITE_P(
    UiTextTest, TextRecolourTest,
    ::testing::Values(TextRecolour{"ColourOnly", "ab <color=#f00>c</color><alpha=#40>d</alpha> e",
                                   [](Text&, RectTransform&) {}},
                      TextRecolour{"EmptyText", "", [](Text&, RectTransform&) {}},
                      TextRecolour{"PivotMovedTheRectNotItsSize", "ab<br>c",
                                   [](Text&, RectTransform& r) { r.setPivot(Vec2(0.0f, 0.0f)); }},
                      TextRecolour{"RectResized", "aaaa bbbb cccc",
                                   [](Text&, RectTransform& r) { r.setSizeDelta(Vec2(60, 100)); }},
                      TextRecolour{"VerticesWritten", "abc",
                                   [](Text& t, RectTransform&) {
                                       t.meshes()[0].vertices[0].y += 5;
                                       t.commitVertices(0);
                                   },
                                   false},
                      TextRecolour{"TextChanged", "12",
                                   [](Text& t, RectTransform&) { t.setText("<color=#0f0>345</color>"); }},
                      TextRecolour{"AlignmentChanged", "ab<br>c",
                                   [](Text& t, RectTransform&) { t.setAlignment(Alignment::LowerRight); }}),
    [](const ::testing::TestParamInfo<TextRecolour>& info) { return std::string(info.param.name); });

}  // namespace
