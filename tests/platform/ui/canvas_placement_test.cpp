#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/math/rotation.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas_scaler.hpp"
#include "ui_fixture.hpp"

using namespace platform;
using namespace platform::ui;

namespace {

// A camera canvas under a plain (non-rect) holder, its camera under a rig, and a card on the canvas.
struct Scene {
    Object* rig = nullptr;
    render::Camera* camera = nullptr;
    Object* holder = nullptr;
    Object* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    Object* card = nullptr;
};

// Each case places the canvas once, changes one thing the placement reads or writes, and steps again:
// the canvas must sit where its camera (or the screen) sees it, as a fresh placement would put it.
struct PlacementCase {
    const char* name;
    std::function<void(Scene&)> change;
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class CanvasPlacementTest : public ui::testing::UiTest, public ::testing::WithParamInterface<PlacementCase> {
protected:
    Scene build() {
        Scene s;
        s.rig = createObject("Rig");
        s.camera = createObject("GuiCamera", &s.rig->transform())->add<render::Camera>();
        s.camera->transform().setPosition(Vec3(0, 0, -10));
        s.holder = createObject("Holder");
        s.holder->transform().setPosition(Vec3(3, 4, 5));
        s.canvasObject = createUIObject("CameraCanvas", &s.holder->transform());
        s.canvas = s.canvasObject->add<Canvas>();
        s.canvas->setRenderMode(RenderMode::Camera);
        s.canvas->setWorldCamera(s.camera);
        s.canvas->setPlaneDistance(20);
        s.card = box("Card", s.canvasObject, Vec2(100, 200), Vec2(50, 50));
        return s;
    }

    // Where the card's top-right corner (canvas point 125, 225) shows on the screen.
    static void expectPlaced(const Scene& s) {
        const RectTransform& r = rt(s.canvasObject);
        const Vec2 expected = s.canvas->canvasToScreen(Vec2(125, 225));
        const Vec3 corner = rt(s.card).worldCorners()[2];
        render::Camera* cam =
            s.canvas->renderMode() == RenderMode::Camera ? s.canvas->worldCamera() : nullptr;
        if (!cam) {
            EXPECT_NEAR(corner.x, expected.x, 1e-2f);
            EXPECT_NEAR(corner.y, expected.y, 1e-2f);
            EXPECT_NEAR(r.position().z, 0.0f, 1e-4f);
            return;
        }
        const Transform& ct = cam->transform();
        const Vec3 at = ct.position() + ct.forward() * s.canvas->planeDistance();
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(r.position()[a], at[a], 1e-3f) << "axis " << a;
        EXPECT_NEAR(std::fabs(glm::dot(r.rotation(), ct.rotation())), 1.0f, 1e-5f);
        const Vec3 seen = cam->worldToScreen(corner);
        EXPECT_NEAR(seen.x, expected.x, 2e-2f);
        EXPECT_NEAR(seen.y, expected.y, 2e-2f);
    }
};

TEST_P(CanvasPlacementTest, AChangeAfterAPlacementIsFollowedAtTheNextFrame) {
    Scene s = build();
    step(2);
    expectPlaced(s);
    GetParam().change(s);
    step();
    expectPlaced(s);
    step();
    expectPlaced(s);
}

// A canvas under an enabled canvas follows its rect; once the one above is disabled it is a root and
// is placed itself.
class NestedCanvasTest : public ui::testing::UiTest {};

TEST_F(NestedCanvasTest, OnlyARootCanvasIsPlaced) {
    Object* inner = box("Inner", root, Vec2(100, 50), Vec2(40, 40), false);
    inner->add<Canvas>();
    step(2);
    const Vec3 nested = rt(inner).position();
    EXPECT_NEAR(nested.x, screen(Vec2(100, 50)).x, 1e-3f);
    EXPECT_NEAR(nested.y, screen(Vec2(100, 50)).y, 1e-3f);
    root->get<Canvas>()->setEnabled(false);
    step();
    const Vec3 placed = rt(inner).position();
    EXPECT_NEAR(placed.x, screen(Vec2(0)).x, 1e-3f);
    EXPECT_NEAR(placed.y, screen(Vec2(0)).y, 1e-3f);
}

render::Camera* secondCamera(const Vec3& at, float fov) {
    auto* cam = createObject("OtherCamera")->add<render::Camera>();
    cam->transform().setPosition(at);
    cam->setFieldOfView(fov);
    return cam;
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, CanvasPlacementTest,
    ::testing::Values(
        PlacementCase{"NothingChanged", [](Scene&) {}},
        PlacementCase{"CameraMoved", [](Scene& s) { s.camera->transform().setPosition(Vec3(1, 2, -30)); }},
        PlacementCase{"CameraTurned",
                      [](Scene& s) { s.camera->transform().setRotation(euler(Vec3(10, 20, 5))); }},
        PlacementCase{"CameraRigMoved", [](Scene& s) { s.rig->transform().setPosition(Vec3(-4, 0, 2)); }},
        PlacementCase{"CameraRigTurned",
                      [](Scene& s) { s.rig->transform().setRotation(euler(Vec3(0, 30, 0))); }},
        PlacementCase{"FieldOfView", [](Scene& s) { s.camera->setFieldOfView(35); }},
        PlacementCase{"Orthographic", [](Scene& s) { s.camera->setOrthographic(true); }},
        PlacementCase{"OrthographicSize",
                      [](Scene& s) {
                          s.camera->setOrthographic(true);
                          s.camera->setOrthographicSize(7);
                      }},
        PlacementCase{"Viewport", [](Scene& s) { s.camera->setViewport(Rect(0, 0, 0.5f, 1)); }},
        PlacementCase{"PlaneDistance", [](Scene& s) { s.canvas->setPlaneDistance(45); }},
        PlacementCase{"ScalerAdded",
                      [](Scene& s) { s.canvasObject->add<CanvasScaler>()->setScaleFactor(2); }},
        PlacementCase{"ScreenSizeScalerAdded",
                      [](Scene& s) {
                          auto* scaler = s.canvasObject->add<CanvasScaler>();
                          scaler->setScaleMode(ScaleMode::ScaleWithScreenSize);
                          scaler->setReferenceResolution(Vec2(640, 360));
                          scaler->setMatchWidthOrHeight(0.25f);
                      }},
        PlacementCase{"ScalerDisabled",
                      [](Scene& s) {
                          auto* scaler = s.canvasObject->add<CanvasScaler>();
                          scaler->setScaleFactor(2);
                          scaler->setEnabled(false);
                      }},
        PlacementCase{"ScaleFactor", [](Scene& s) { s.canvas->setScaleFactor(3); }},
        PlacementCase{"HolderMoved", [](Scene& s) { s.holder->transform().setPosition(Vec3(9, -2, 1)); }},
        PlacementCase{"HolderTurned",
                      [](Scene& s) { s.holder->transform().setRotation(euler(Vec3(0, 0, 40))); }},
        PlacementCase{"HolderScaled", [](Scene& s) { s.holder->transform().setLocalScale(Vec3(2, 3, 4)); }},
        PlacementCase{"MovedToAnotherHolder",
                      [](Scene& s) {
                          Object* other = createObject("OtherHolder");
                          other->transform().setPosition(Vec3(-7, 1, 0));
                          other->transform().setLocalScale(Vec3(0.5f));
                          rectOf(*s.canvasObject)->setParent(&other->transform(), false);
                      }},
        PlacementCase{"CanvasMovedByHand",
                      [](Scene& s) { rectOf(*s.canvasObject)->setPosition(Vec3(50, 60, 70)); }},
        PlacementCase{"CanvasTurnedByHand",
                      [](Scene& s) { rectOf(*s.canvasObject)->setRotation(euler(Vec3(45, 0, 0))); }},
        PlacementCase{"CanvasScaledByHand",
                      [](Scene& s) { rectOf(*s.canvasObject)->setLocalScale(Vec3(9)); }},
        PlacementCase{"CanvasAnchoredByHand",
                      [](Scene& s) { rectOf(*s.canvasObject)->setAnchoredPosition(Vec2(13, -8)); }},
        PlacementCase{"AnotherCamera",
                      [](Scene& s) { s.canvas->setWorldCamera(secondCamera(Vec3(5, 5, 5), 80)); }},
        PlacementCase{"CameraDestroyed", [](Scene& s) { destroy(&s.camera->object()); }},
        PlacementCase{"CameraReplacedInPlace",
                      [](Scene& s) {
                          // The same camera object gets a new camera component with other settings.
                          Object& o = s.camera->object();
                          destroy(s.camera);
                          s.camera = nullptr;
                          auto* fresh = o.add<render::Camera>();
                          fresh->setFieldOfView(20);
                          s.canvas->setWorldCamera(fresh);
                      }},
        PlacementCase{"SwitchedToOverlay", [](Scene& s) { s.canvas->setRenderMode(RenderMode::Overlay); }}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

}  // namespace
