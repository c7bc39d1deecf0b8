/*
 * Checks how anchors, pivot and size turn into rects, how a root canvas and its scalers set the
 * size at the top of that chain, and how groups, grids and fitters drive the rects below. Expected
 * values are worked out for a root canvas on a 1080 × 1920 screen. Rects and scale factors are up
 * to date as soon as they are read, so those checks can follow a setter directly. Layout results
 * need step() or rebuildLayoutNow() first, and a canvas takes its place in the world during
 * step(). The table-driven suites apply one case's changes and compare with the values stored in
 * it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/camera.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "platform/ui/grid_layout.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/layout_element.hpp"
#include "platform/ui/layout_group.hpp"
#include "platform/ui/size_fitter.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_templates.hpp"
#include "ui_fixture.hpp"

using namespace platform;
using namespace platform::ui;

namespace {

using RectTest = ui::testing::UiTest;

// The first five vectors are inputs set on the child, the rest is what it must then report. rect
// is relative to the child's own pivot, while local is that pivot in the parent's space.
struct RectCase {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;
    Vec2 local, offsetMin, offsetMax;
};

TEST_F(RectTest, RectMathFollowsAnchorsPivotAndSizeDelta) {
    // Parent: 400 × 300 centred on its pivot, so its rect is (−200, −150, 400, 300).
    Object* parent = box("Panel", root, Vec2(0), Vec2(400, 300), false);
    // Size is the anchor span times the parent size plus sizeDelta, and offsetMin is
    // anchoredPosition − pivot × sizeDelta. In the first row the anchors span nothing, so the size
    // is 100 × 50, offsetMin is (10 − 50, 20 − 25) = (−40, −5), and adding sizeDelta gives
    // offsetMax (60, 45). In the last row they span the full width: the size is 400 + 0 by 0 + 60,
    // and pivot x = 1 makes the rect start at −400.
    const RectCase cases[] = {
        // centred, fixed size
        {{0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {10, 20},
         {-40, -5},
         {60, 45}},
        // stretched to the parent with 10 inset on each side
        {{0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {-190, -140, 380, 280},
         {0, 0},
         {10, 10},
         {-10, -10}},
        // top-left anchor, pivot top-left
        {{0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 40}, {0, -40, 100, 40}, {-195, 145}, {5, -45}, {105, -5}},
        // stretched horizontally along the bottom, pivot bottom-right
        {{0, 0}, {1, 0}, {1, 0}, {0, 30}, {0, 60}, {-400, 0, 400, 60}, {200, -120}, {0, 30}, {0, 90}},
    };
    for (const RectCase& c : cases) {
        Object* o = box("Child", parent, Vec2(0), Vec2(0), false);
        RectTransform& r = rt(o);
        r.setAnchorMin(c.anchorMin);
        r.setAnchorMax(c.anchorMax);
        r.setPivot(c.pivot);
        r.setAnchoredPosition(c.anchoredPosition);
        r.setSizeDelta(c.sizeDelta);
        SCOPED_TRACE(::testing::Message() << "anchors " << c.anchorMin.x << "," << c.anchorMin.y << " .. "
                                          << c.anchorMax.x << "," << c.anchorMax.y);
        EXPECT_EQ(r.rect(), c.rect);
        EXPECT_EQ(Vec2(r.localPosition()), c.local);
        EXPECT_EQ(r.offsetMin(), c.offsetMin);
        EXPECT_EQ(r.offsetMax(), c.offsetMax);
        destroy(o);
    }
}

TEST_F(RectTest, OffsetsSizesAndReparentingKeepWhatTheyShould) {
    Object* parent = box("Panel", root, Vec2(0), Vec2(400, 300), false);
    Object* o = box("Child", parent, Vec2(0), Vec2(100, 100), false);
    RectTransform& r = rt(o);
    r.setAnchorMin(Vec2(0));
    r.setAnchorMax(Vec2(1));
    r.setSizeDelta(Vec2(0));
    r.setOffsetMin(Vec2(10, 20));
    r.setOffsetMax(Vec2(-30, -40));
    // The offsets inset the stretched child: 400 − 10 − 30 = 360 wide and 300 − 20 − 40 = 240
    // high, centred on its pivot.
    EXPECT_EQ(r.rect(), Rect(-180, -120, 360, 240));
    EXPECT_EQ(r.offsetMin(), Vec2(10, 20));
    EXPECT_EQ(r.offsetMax(), Vec2(-30, -40));
    r.setSizeKeepingAnchors(Axis::Vertical, 100);
    EXPECT_FLOAT_EQ(r.rect().height, 100);
    // The anchors still span the parent's height of 300, so a height of 100 needs sizeDelta.y =
    // 100 − 300 = −200.
    EXPECT_FLOAT_EQ(r.sizeDelta().y, -200);

    // z is free; the world corners follow the parent chain.
    r.setLocalPosition(Vec3(5, 6, 7));
    EXPECT_EQ(r.localPosition(), Vec3(5, 6, 7));
    Object* other = box("Other", root, Vec2(100, 0), Vec2(50, 50), false);
    Vec3 world = r.position();
    r.setParent(&other->transform(), true);
    EXPECT_NEAR(glm::distance(r.position(), world), 0.0f, 1e-4f);
    r.setParent(&parent->transform(), false);
    // Passing true above kept the world position; with false it is the anchored position that
    // survives, so it is read under one parent and compared under the next.
    Vec2 keptAnchored = r.anchoredPosition();
    r.setParent(&other->transform(), false);
    EXPECT_EQ(r.anchoredPosition(), keptAnchored);
    auto corners = rt(other).worldCorners();
    // Index 0 is the bottom-left corner and 2 the top-right: 100 − 25 = 75 and 100 + 25 = 125. No
    // step has run, so the root still sits at the world origin.
    EXPECT_EQ(corners[0], Vec3(75, -25, 0));
    EXPECT_EQ(corners[2], Vec3(125, 25, 0));
}

TEST_F(RectTest, RootCanvasCoversTheScreenDividedByItsScale) {
    EXPECT_EQ(rt(root).rect(), Rect(-540, -960, 1080, 1920));
    auto* scaler = root->add<CanvasScaler>();
    scaler->setScaleMode(ScaleMode::ScaleWithScreenSize);
    struct Row {
        Vec2 reference;
        float match, scale;
    };
    // The two ratios are 1080 / reference.x and 1920 / reference.y, and match blends them on a
    // logarithmic scale. The third row has ratios 1 and 2, whose midpoint is √2 and not 1.5. The
    // second has 2 for both, so its match of 0.3 makes no difference.
    for (Row row : {Row{{1080, 1920}, 0, 1}, Row{{540, 960}, 0.3f, 2},
                    Row{{1080, 960}, 0.5f, std::sqrt(2.0f)}, Row{{2160, 1920}, 0, 0.5f}}) {
        scaler->setReferenceResolution(row.reference);
        scaler->setMatchWidthOrHeight(row.match);
        EXPECT_NEAR(root->get<Canvas>()->scaleFactor(), row.scale, 1e-5f);
        EXPECT_NEAR(rt(root).rect().width, 1080 / row.scale, 1e-3f);
    }
    scaler->setScaleMode(ScaleMode::ConstantPixelSize);
    scaler->setScaleFactor(3);
    EXPECT_FLOAT_EQ(root->get<Canvas>()->scaleFactor(), 3);
    // The canvas origin is the screen centre, so 30 pixels to the right of it at scale 3 are 10
    // units.
    EXPECT_EQ(root->get<Canvas>()->screenToCanvas(Vec2(540 + 30, 960)), Vec2(10, 0));

    // Camera mode takes the camera's pixel rect.
    auto* cam = createObject("GuiCamera2D")->add<render::Camera>();
    cam->setViewport(Rect(0, 0, 0.5f, 1));
    Object* cc = canvas("CameraCanvas");
    cc->get<Canvas>()->setRenderMode(RenderMode::Camera);
    cc->get<Canvas>()->setWorldCamera(cam);
    EXPECT_EQ(rt(cc).rect(), Rect(-270, -960, 540, 1920));

    // After the end of frame the canvas sits where its camera sees it: world corners map to pixels.
    cam->transform().setPosition(Vec3(0, 0, -10));
    Object* card = box("Card", cc, Vec2(100, 200), Vec2(50, 50));
    step();
    // The card's top-right corner lies (100 + 25, 200 + 25) from the canvas centre, which projects
    // to pixel (270, 960), the middle of the camera's half of the screen.
    Vec3 corner = cam->worldToScreen(rt(card).worldCorners()[2]);
    EXPECT_NEAR(corner.x, 270 + 125, 1e-2f);
    EXPECT_NEAR(corner.y, 960 + 225, 1e-2f);
    Vec3 overlay = rt(root).position();
    EXPECT_EQ(overlay, Vec3(540, 960, 0));
}

// Each case changes the canvas's scalers after the factor was read once, then reads it again.
struct ScalerCase {
    const char* name;
    std::function<void(Object*)> change;
    float scale;
    // Lets a failing case print its name; without it GoogleTest would dump the struct's raw bytes.
    friend void PrintTo(const ScalerCase& c, std::ostream* os) { *os << c.name; }
};

class ScalerChangeTest : public ui::testing::UiTest, public ::testing::WithParamInterface<ScalerCase> {};

CanvasScaler* addScaler(Object* o, float factor) {
    auto* s = o->add<CanvasScaler>();
    s->setScaleFactor(factor);
    return s;
}

TEST_P(ScalerChangeTest, ScaleFactorFollowsTheLiveScalers) {
    Canvas* canvas = root->get<Canvas>();
    // The canvas's own factor is 5, a value no scaler in the table uses, so reading 5 after the
    // change means that no scaler is in effect.
    canvas->setScaleFactor(5);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 5);
    GetParam().change(root);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), GetParam().scale);
    EXPECT_NEAR(rt(root).rect().width, 1080 / GetParam().scale, 1e-3f);
    step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), GetParam().scale);
    EXPECT_EQ(rt(root).localScale(), Vec3(GetParam().scale));
}

INSTANTIATE_TEST_SUITE_P(
    RectTest, ScalerChangeTest,
    ::testing::Values(ScalerCase{"Added", [](Object* o) { addScaler(o, 2); }, 2},
                      ScalerCase{"AddedTwiceTheFirstCounts",
                                 [](Object* o) {
                                     addScaler(o, 2);
                                     addScaler(o, 3);
                                 },
                                 2},
                      ScalerCase{"Destroyed",
                                 [](Object* o) {
                                     CanvasScaler* s = addScaler(o, 2);
                                     // This read makes 2 the last known factor, so a value kept
                                     // past the scaler's removal would show up in the test.
                                     EXPECT_FLOAT_EQ(o->get<Canvas>()->scaleFactor(), 2);
                                     destroy(s);
                                 },
                                 5},
                      ScalerCase{"DestroyedTheNextCounts",
                                 [](Object* o) {
                                     CanvasScaler* s = addScaler(o, 2);
                                     addScaler(o, 3);
                                     EXPECT_FLOAT_EQ(o->get<Canvas>()->scaleFactor(), 2);
                                     // With the first scaler gone the second takes over, giving 3
                                     // and not the canvas's own 5.
                                     destroy(s);
                                 },
                                 3},
                      ScalerCase{"Disabled",
                                 [](Object* o) {
                                     CanvasScaler* s = addScaler(o, 2);
                                     EXPECT_FLOAT_EQ(o->get<Canvas>()->scaleFactor(), 2);
                                     s->setEnabled(false);
                                 },
                                 5},
                      ScalerCase{"OnAChildOnly",
                                 [](Object* o) { addScaler(createUIObject("Child", &o->transform()), 2); },
                                 5}),
    [](const ::testing::TestParamInfo<ScalerCase>& info) { return std::string(info.param.name); });

TEST_F(RectTest, UiTemplatesHaveRectTransformRoots) {
    // The callback receives a root that already has a RectTransform. The parameter hides the
    // fixture's root inside the lambda, so Label goes under the template's root.
    defineUITemplate("ErrorGenericButtonWhite_VProc.template", [](TemplateContext&, Object& root) {
        rectOf(root)->setSizeDelta(Vec2(300, 90));
        createUIObject("Label", &root.transform());
    });
    Object* button = instantiate("ErrorGenericButtonWhite_VProc.template", &root->transform());
    ASSERT_NE(rectOf(*button), nullptr);
    EXPECT_EQ(rt(button).rect().size(), Vec2(300, 90));
    rt(button).setAnchoredPosition(Vec2(10, 20));
    // Copies the live instance, not the named template, so the position set after instantiation
    // comes along.
    Object* copy = engine().templates().instantiate(*button, &root->transform());
    EXPECT_EQ(rt(copy).anchoredPosition(), Vec2(10, 20));
}

using LayoutTest = ui::testing::UiTest;

TEST_F(LayoutTest, VerticalLayoutStacksChildrenFromTheTopAndRebuildsOnChange) {
    Object* list = box("List", root, Vec2(0), Vec2(200, 500), false);
    auto* v = list->add<VerticalLayout>();
    // 10 on each side, 20 at the top and 0 at the bottom: the children get 200 − 20 = 180 of width
    // and the stack begins 20 below the top edge.
    v->setPadding({10, 10, 20, 0});
    v->setSpacing(5);
    // Expanding would share out the list's spare height among the children; without it they keep
    // their 40 and 60.
    v->setForceExpandHeight(false);
    v->setControlChildWidth(true);
    Object* a = box("A", list, Vec2(0), Vec2(50, 40), false);
    Object* b = box("B", list, Vec2(0), Vec2(50, 60), false);
    Object* skipped = box("Skipped", list, Vec2(0), Vec2(50, 60), false);
    skipped->add<LayoutElement>()->setIgnoreLayout(true);
    step();
    // Top of the list is at y = 250; children anchor to the top-left.
    EXPECT_EQ(rt(a).localPosition(), Vec3(0, 250 - 20 - 20, 0));
    EXPECT_FLOAT_EQ(rt(a).rect().width, 180);
    EXPECT_EQ(rt(b).localPosition(), Vec3(0, 250 - 20 - 40 - 5 - 30, 0));
    EXPECT_EQ(rt(skipped).localPosition(), Vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(v->sizes(1).preferred, 20 + 40 + 5 + 60);

    // A new child and a deactivated one are picked up at the next rebuild.
    a->setActive(false);
    Object* c = box("C", list, Vec2(0), Vec2(50, 10), false);
    step();
    // B moves up to the first slot, with its centre at 250 − 20 − 30 = 200. C follows after a
    // single gap, because neither the inactive A nor the ignored child between them takes any
    // room.
    EXPECT_EQ(rt(b).localPosition(), Vec3(0, 250 - 20 - 30, 0));
    EXPECT_EQ(rt(c).localPosition(), Vec3(0, 250 - 20 - 60 - 5 - 5, 0));
}

TEST_F(LayoutTest, HorizontalLayoutSharesSpaceByFlexibleSizeAndFitterSizesTheContent) {
    Object* row = box("Row", root, Vec2(0), Vec2(300, 100), false);
    auto* h = row->add<HorizontalLayout>();
    h->setControlChildWidth(true);
    h->setControlChildHeight(true);
    h->setForceExpandWidth(false);
    Object* fixed = box("Fixed", row, Vec2(0), Vec2(0), false);
    fixed->add<LayoutElement>()->setPreferredWidth(100);
    Object* grow = box("Grow", row, Vec2(0), Vec2(0), false);
    grow->add<LayoutElement>()->setFlexibleWidth(1);
    rebuildLayoutNow(rt(row));
    EXPECT_FLOAT_EQ(rt(fixed).rect().width, 100);
    // Fixed takes its preferred 100 and Grow, the one child given a flexible width, gets the
    // remaining 300 − 100 = 200. Its centre is then at −150 + 100 + 100 = 50.
    EXPECT_FLOAT_EQ(rt(grow).rect().width, 200);
    EXPECT_FLOAT_EQ(rt(grow).localPosition().x, -150 + 100 + 100);
    EXPECT_FLOAT_EQ(rt(fixed).rect().height, 100);

    Object* content = box("Content", root, Vec2(0), Vec2(10, 10), false);
    auto* grid = content->add<GridLayout>();
    grid->setCellSize(Vec2(50, 40));
    grid->setSpacing(Vec2(10, 5));
    grid->setConstraint(GridConstraint::FixedColumnCount);
    grid->setConstraintCount(3);
    content->add<SizeFitter>()->setVerticalFit(FitMode::PreferredSize);
    content->get<SizeFitter>()->setHorizontalFit(FitMode::PreferredSize);
    std::vector<Object*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(box("Cell", content, Vec2(0), Vec2(1, 1), false));
    step();
    // Five cells in three columns need two rows, and the fitter applies the size the grid prefers:
    // 170 × 85 in place of the initial 10 × 10.
    EXPECT_EQ(rt(content).rect().size(), Vec2(3 * 50 + 2 * 10, 2 * 40 + 5));
    // Cell 4 is the second of the second row.
    Rect r = rt(content).rect();
    // One column to the right is 50 + 10 = 60 and one row down is 40 + 5 = 45; half a cell more,
    // 25 and 20, gives the centre (0, −22.5).
    EXPECT_EQ(Vec2(rt(cells[4]).localPosition()), Vec2(r.xMin() + 60 + 25, r.yMax() - 45 - 20));
    EXPECT_EQ(rt(cells[4]).rect().size(), Vec2(50, 40));
}

TEST_F(LayoutTest, FitterFollowsTextChanges) {
    Object* label = box("Label", root, Vec2(0), Vec2(10, 10), false);
    auto* text = label->add<Text>();
    text->setFontSize(20);
    auto* fitter = label->add<SizeFitter>();
    fitter->setHorizontalFit(FitMode::PreferredSize);
    text->setText("abcd");
    step();
    // At font size 20 each of these characters takes 10 units, so four give 40 and eight give 80.
    EXPECT_FLOAT_EQ(rt(label).rect().width, 40);
    text->setText("abcdefgh");
    step();
    EXPECT_FLOAT_EQ(rt(label).rect().width, 80);
}

// A change marks the controllers on the changed rect's object and on its parent's object, whatever
// other components sit beside them.
struct DirtyCase {
    const char* name;
    std::function<void(Object* group, Object* child, Object* grandchild, Object* other)> change;
    bool groupDirty;
    bool fitterDirty;
};

class LayoutDirtyTest : public ui::testing::UiTest, public ::testing::WithParamInterface<DirtyCase> {};

TEST_P(LayoutDirtyTest, ChangesMarkTheControllersOfTheirObjectAndParent) {
    // The plain components come first, so the kinds are learnt before any controller is met.
    Object* group = box("Group", root, Vec2(0), Vec2(200, 300));
    auto* layout = group->add<VerticalLayout>();
    Object* child = box("Child", group, Vec2(0), Vec2(50, 40));
    auto* text = child->add<Text>();
    text->setText("a");
    auto* fitter = child->add<SizeFitter>();
    Object* grandchild = box("Grandchild", child, Vec2(0), Vec2(10, 10));
    Object* other = box("Other", root, Vec2(0), Vec2(10, 10));
    step();
    // The step has cleared the flags raised while building. These checks are fatal because a flag
    // still set here would be mistaken for an effect of the change.
    ASSERT_FALSE(layout->isDirty());
    ASSERT_FALSE(fitter->isDirty());

    GetParam().change(group, child, grandchild, other);
    EXPECT_EQ(layout->isDirty(), GetParam().groupDirty);
    EXPECT_EQ(fitter->isDirty(), GetParam().fitterDirty);
}

// Marking goes one level up and no further: a change on the child marks its fitter and the group
// above, while one on the grandchild marks the fitter but not the group. It does not go down
// either, so the group's pivot leaves the fitter unmarked, and a box beside the group marks
// neither.
INSTANTIATE_TEST_SUITE_P(
    Changes, LayoutDirtyTest,
    ::testing::Values(
        DirtyCase{"GroupPivot",
                  [](Object* g, Object*, Object*, Object*) { rectOf(*g)->setPivot(Vec2(0.0f)); }, true,
                  false},
        DirtyCase{"ChildAnchor",
                  [](Object*, Object* c, Object*, Object*) { rectOf(*c)->setAnchorMin(Vec2(0.25f)); }, true,
                  true},
        DirtyCase{"ChildText", [](Object*, Object* c, Object*, Object*) { c->get<Text>()->setText("abc"); },
                  true, true},
        DirtyCase{"GrandchildPivot",
                  [](Object*, Object*, Object* gc, Object*) { rectOf(*gc)->setPivot(Vec2(1.0f)); }, false,
                  true},
        DirtyCase{"OtherPivot",
                  [](Object*, Object*, Object*, Object* o) { rectOf(*o)->setPivot(Vec2(1.0f)); }, false,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// A rect's parent rect is found whichever kinds of parent were asked about before.
TEST_F(RectTest, ParentRectAlternatesBetweenPlainAndRectParents) {
    Object* plain = createObject("Plain");
    Object* underPlain = createUIObject("UnderPlain", &plain->transform());
    Object* rectParent = box("RectParent", root, Vec2(0), Vec2(10, 10));
    Object* underRect = box("UnderRect", rectParent, Vec2(0), Vec2(5, 5));
    Object* top = createUIObject("Top");
    // The second round asks again after both kinds of parent have been seen, so an answer
    // remembered for one kind and wrongly used for the other would show.
    for (int round = 0; round < 2; ++round) {
        // Null covers two cases: a parent without a rect, as here, and no parent at all, as for
        // Top.
        EXPECT_EQ(rt(underPlain).parentRect(), nullptr);
        EXPECT_EQ(rt(underRect).parentRect(), &rt(rectParent));
        EXPECT_EQ(rt(top).parentRect(), nullptr);
        EXPECT_EQ(rt(rectParent).parentRect(), &rt(root));
    }
}

// A canvas drives its rect only as a screen-space root: an enabled canvas above makes it an
// ordinary rect, and so does world mode.
struct NestedCanvasCase {
    const char* name;
    bool outerEnabled;
    RenderMode innerMode;
    bool innerDestroyed;
    Rect innerRect, childRect;
};

class NestedCanvasTest : public ui::testing::UiTest,
                         public ::testing::WithParamInterface<NestedCanvasCase> {};

TEST_P(NestedCanvasTest, RectsFollowTheRootCanvasOfTheirChain) {
    const NestedCanvasCase& c = GetParam();
    Object* inner = box("Inner", root, Vec2(0), Vec2(100, 50), false);
    Object* child = box("Child", inner, Vec2(0), Vec2(-20, 10), false);
    rt(child).setAnchorMin(Vec2(0));
    rt(child).setAnchorMax(Vec2(1));
    auto* canvas = inner->add<Canvas>();
    canvas->setRenderMode(c.innerMode);
    root->get<Canvas>()->setEnabled(c.outerEnabled);
    if (c.innerDestroyed) destroy(canvas);
    EXPECT_EQ(rt(inner).rect(), c.innerRect);
    EXPECT_EQ(rt(child).rect(), c.childRect);
    EXPECT_EQ(rt(child).sizeDelta(), Vec2(-20, 10));
}

// Inner is a 100 × 50 box unless its canvas acts as the root, when it covers the 1080 × 1920
// screen. Child stretches over it with sizeDelta (−20, 10), which gives 80 × 60 in the first case
// and 1060 × 1930 in the second. With its canvas in world mode or destroyed, Inner has the box's
// own size even under a disabled root.
INSTANTIATE_TEST_SUITE_P(
    Modes, NestedCanvasTest,
    ::testing::Values(NestedCanvasCase{"UnderEnabledRoot", true, RenderMode::Overlay, false,
                                       Rect(-50, -25, 100, 50), Rect(-40, -30, 80, 60)},
                      NestedCanvasCase{"UnderDisabledRoot", false, RenderMode::Overlay, false,
                                       Rect(-540, -960, 1080, 1920), Rect(-530, -965, 1060, 1930)},
                      NestedCanvasCase{"WorldUnderDisabledRoot", false, RenderMode::World, false,
                                       Rect(-50, -25, 100, 50), Rect(-40, -30, 80, 60)},
                      NestedCanvasCase{"DestroyedUnderDisabledRoot", false, RenderMode::Overlay, true,
                                       Rect(-50, -25, 100, 50), Rect(-40, -30, 80, 60)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
