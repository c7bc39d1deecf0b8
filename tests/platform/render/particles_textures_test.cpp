#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_control.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/sprite_atlas.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace platform;
using namespace platform::render;

namespace {

class ParticleTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        setFrameDelta(0.1);
        ps = createObject("Burst")->add<ParticleSystem>();
        ps->setLoop(false);
        ps->setDuration(1.0f);
        ps->setStartLifetime(0.5f);
    }
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleTest, NonLoopingStopsAtDurationAndStaysAliveOneLifetimeLonger) {
    ps->play();
    struct Row {
        int frames;
        bool playing, alive;
    };
    // Cumulative scaled time after each row: 0.9, 1.0, 1.4, 1.5.
    for (Row r : {Row{9, true, true}, Row{1, false, true}, Row{4, false, true}, Row{1, false, false}}) {
        step(r.frames);
        EXPECT_EQ(ps->isPlaying(), r.playing) << "t=" << Time::time();
        EXPECT_EQ(ps->isAlive(), r.alive) << "t=" << Time::time();
    }
}

TEST_F(ParticleTest, SimulationSpeedAndTimeScaleStretchTheTimeline) {
    ps->setSimulationSpeed(0.5f);
    setTimeScale(2.0f);  // scaled dt 0.2, simulated 0.1 per frame
    ps->play();
    step(9);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(ps->time(), 0.9f, 1e-4f);
    step(1);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, LoopingWrapsStopLingersAndClearEnds) {
    ps->setLoop(true);
    ps->play();
    step(12);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(ps->time(), 0.2f, 1e-4f);
    ps->setParticles({Particle{}, Particle{}}, 1);
    EXPECT_EQ(ps->particleCount(), 1);
    ps->stop();
    EXPECT_TRUE(ps->isAlive());
    step(5);
    EXPECT_FALSE(ps->isAlive());
    EXPECT_EQ(ps->particleCount(), 0) << "the records die with the last lifetime";

    ps->play();
    ps->stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(ParticleTest, LiveRecordsHoldWhatCodeWroteUpToTheMaximum) {
    ps->setMaxParticles(2);
    Particle p;
    p.position = Vec3(1, 2, 3);
    p.rotation = 45;
    ps->setParticles({p, p, p});
    std::vector<Particle> out;
    ASSERT_EQ(ps->getParticles(out), 2);
    EXPECT_EQ(out[1].position, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(out[1].rotation, 45);
    ps->object().setActive(false);  // deactivation stops and clears
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, PlayWithChildrenReachesActiveDescendants) {
    auto* child = createObject("Sparks", &ps->transform())->add<ParticleSystem>();
    ps->play();
    EXPECT_TRUE(child->isPlaying());
    ps->stop(false);
    EXPECT_TRUE(child->isPlaying());
    ps->stop();
    EXPECT_FALSE(child->isPlaying());
}

// Only systems that are alive are advanced: each case makes one die, come back or wait inactive,
// and the system must keep the timeline a system advanced every frame would have.
struct AliveCase {
    const char* name;
    void (*run)(ParticleSystem& ps, const std::function<void(int)>& step);
    float time;
    bool playing;
};

class ParticleAliveTest : public ParticleTest, public ::testing::WithParamInterface<AliveCase> {};

TEST_P(ParticleAliveTest, KeepsTheTimelineOfASystemAdvancedEveryFrame) {
    GetParam().run(*ps, [this](int frames) { step(frames); });
    EXPECT_NEAR(ps->time(), GetParam().time, 1e-4f);
    EXPECT_EQ(ps->isPlaying(), GetParam().playing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleAliveTest,
    ::testing::Values(AliveCase{"PlayedAgainAfterTheLingerEnded",
                                [](ParticleSystem& ps, const std::function<void(int)>& step) {
                                    ps.play();
                                    step(16);  // past the duration and the lifetime after it
                                    ps.play();
                                    step(3);
                                },
                                0.3f, true},
                      AliveCase{"PlayedAgainWhileLingering",
                                [](ParticleSystem& ps, const std::function<void(int)>& step) {
                                    ps.play();
                                    step(5);
                                    ps.stop();
                                    step(2);
                                    ps.play();
                                    step(4);
                                },
                                0.4f, true},
                      AliveCase{"PlayedWhileInactiveRunsOnceActive",
                                [](ParticleSystem& ps, const std::function<void(int)>& step) {
                                    ps.object().setActive(false);
                                    ps.play(false);
                                    step(3);
                                    ps.object().setActive(true);
                                    step(2);
                                },
                                0.2f, true},
                      AliveCase{"AnotherAliveSystemFreedOnTheWay",
                                [](ParticleSystem& ps, const std::function<void(int)>& step) {
                                    Object* other = createObject("Other");
                                    other->add<ParticleSystem>()->play();
                                    ps.play();
                                    step(2);
                                    destroy(other);
                                    step(2);
                                    other = createObject("Later");
                                    other->add<ParticleSystem>()->play();
                                    step(3);
                                },
                                0.7f, true},
                      AliveCase{"NonLoopingEndsAndStaysEnded",
                                [](ParticleSystem& ps, const std::function<void(int)>& step) {
                                    ps.play();
                                    step(30);
                                },
                                1.0f, false}),
    [](const ::testing::TestParamInfo<AliveCase>& info) { return std::string(info.param.name); });

using RenderTextureTest = testkit::EngineTest;

TEST_F(RenderTextureTest, TemporariesAreCountedAndReused) {
    RenderTexture* a = RenderTexture::acquireTemporary(540, 960);
    RenderTexture* b = RenderTexture::acquireTemporary(270, 480);
    EXPECT_EQ(RenderControl::liveTemporaryCount(), 2);
    EXPECT_TRUE(a->isTemporary());
    RenderTexture::releaseTemporary(a);
    EXPECT_EQ(RenderControl::liveTemporaryCount(), 1);
    EXPECT_EQ(RenderTexture::acquireTemporary(540, 960), a) << "a free one of the same size is reused";
    RenderTexture::releaseTemporary(a);
    RenderTexture::releaseTemporary(b);
    EXPECT_EQ(RenderControl::liveTemporaryCount(), 0);
    logs().expectNoErrors();
    RenderTexture::releaseTemporary(b);
    EXPECT_TRUE(logs().contains("is not a held temporary"));
}

TEST_F(RenderTextureTest, BlitCopiesPixelsScalesByNearestSampleAndLogs) {
    auto src = std::make_shared<RenderTexture>(2, 2);
    src->setName("Source");
    src->setPixel(0, 0, Color32(255, 0, 0, 255));
    src->setPixel(1, 1, Color32(0, 0, 255, 255));
    auto dst = std::make_shared<RenderTexture>(4, 4);
    dst->setName("Bloom");
    Material bloom(nullptr, "BloomMaterial");
    blit(src.get(), dst.get(), &bloom, 3);
    EXPECT_EQ(dst->getPixel(1, 1), Color32(255, 0, 0, 255));
    EXPECT_EQ(dst->getPixel(3, 3), Color32(0, 0, 255, 255));
    EXPECT_EQ(dst->getPixel(3, 0), Color32(0, 0, 0, 0));
    blit(src.get(), nullptr);
    const auto& log = RenderControl::log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, RenderLogEntry::Kind::Blit);
    EXPECT_EQ(log[0].subject, "Source -> Bloom");
    EXPECT_EQ(log[0].material, "BloomMaterial");
    EXPECT_EQ(log[0].pass, 3);
    EXPECT_EQ(log[1].subject, "Source -> screen");
}

TEST_F(RenderTextureTest, TexturesRoundTripThroughPngWithRowZeroAtTheBottom) {
    auto t = std::make_shared<Texture>(3, 2);
    t->setPixel(0, 0, Color32(10, 20, 30, 255));
    t->setPixel(2, 1, Color32(200, 100, 50, 128));
    auto png = t->encodePng();
    Texture back(1, 1);
    ASSERT_TRUE(back.decodeInto(png));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.height(), 2);
    EXPECT_EQ(back.getPixels(), t->getPixels());
    auto filled = std::make_shared<Texture>(5, 4);
    filled->fill(Color32(1, 2, 3, 4));
    ASSERT_TRUE(back.decodeInto(filled->encodePng()));
    EXPECT_EQ(back.width(), 5);
    EXPECT_EQ(back.getPixels(), filled->getPixels());
    ASSERT_TRUE(back.decodeInto(png));
    std::vector<uint8_t> junk{1, 2, 3};
    EXPECT_FALSE(back.decodeInto(junk));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(Texture::white()->getPixel(3, 3), Color32(255, 255, 255, 255));
    EXPECT_THROW(t->setPixels({}), std::invalid_argument);
}

TEST_F(RenderTextureTest, CameraRenderFillsItsTargetAndLogsWhatItSees) {
    Object* camObj = createObject("Portrait Camera");
    auto* cam = camObj->add<Camera>();
    cam->setClearMode(ClearMode::SolidColor);
    cam->setBackgroundColor(Color(0, 0, 0, 0));
    cam->setCullingMask(1 << 8);
    auto target = std::make_shared<RenderTexture>(256, 256, 24);
    target->fill(Color32(9, 9, 9, 9));
    cam->setTargetTexture(target);
    EXPECT_EQ(cam->pixelRect(), Rect(0, 0, 256, 256));
    Object* model = createObject("Model");
    model->setLayer(8);
    model->add<MeshRenderer>();
    createObject("Elsewhere")->add<MeshRenderer>();
    cam->setEnabled(false);
    step();
    cam->render();
    EXPECT_EQ(target->getPixel(100, 100), Color32(0, 0, 0, 0));
    ASSERT_EQ(RenderControl::log().size(), 1u);
    const RenderLogEntry& e = RenderControl::log().back();
    EXPECT_EQ(e.kind, RenderLogEntry::Kind::Render);
    EXPECT_EQ(e.frame, 1);
    EXPECT_EQ(e.subject, "Portrait Camera");
    EXPECT_EQ(e.rendererCount, 1);

    Texture capture(256, 256);
    capture.copyFrom(*target, Rect(0, 0, 256, 256));
    EXPECT_EQ(capture.getPixel(0, 255), Color32(0, 0, 0, 0));
}

struct PostProcessProbe : Component {
    void onPostProcess(RenderTexture* source, RenderTexture* destination) override {
        ++calls;
        sourceWidth = source ? source->width() : -1;
        toScreen = destination == nullptr;
        live = RenderControl::liveTemporaryCount();
    }
    int calls = 0, sourceWidth = 0, live = 0;
    bool toScreen = false;
};

TEST_F(RenderTextureTest, ActiveCamerasRunPostProcessHooksEveryFrame) {
    Object* camObj = createObject("Game Camera");
    auto* cam = camObj->add<Camera>();
    auto* probe = camObj->add<PostProcessProbe>();
    step(2);
    EXPECT_EQ(probe->calls, 2);
    EXPECT_EQ(probe->sourceWidth, 1080);
    EXPECT_TRUE(probe->toScreen);
    EXPECT_EQ(probe->live, 1);
    EXPECT_EQ(RenderControl::liveTemporaryCount(), 0);
    EXPECT_TRUE(RenderControl::log().empty()) << "only explicit renders are logged";
    Vec3 s = cam->worldToScreen(Vec3(0, 0, 10));
    EXPECT_FLOAT_EQ(s.x, 540);
    EXPECT_FLOAT_EQ(s.y, 960);
    EXPECT_FLOAT_EQ(s.z, 10);
}

struct OrderProbe : Component {
    void onPostProcess(RenderTexture*, RenderTexture*) override { *order += object().name(); }
    std::string* order = nullptr;
};

struct CameraOrderCase {
    const char* name;
    std::vector<float> depths;  // cameras "a", "b", ... in construction order
    const char* expected;
};

class CameraOrderTest : public testkit::EngineTest, public ::testing::WithParamInterface<CameraOrderCase> {};

TEST_P(CameraOrderTest, CamerasRunByDepthWithTiesInConstructionOrder) {
    std::string order;
    for (size_t i = 0; i < GetParam().depths.size(); ++i) {
        Object* obj = createObject(std::string(1, char('a' + i)));
        obj->add<Camera>()->setDepth(GetParam().depths[i]);
        obj->add<OrderProbe>()->order = &order;
    }
    step(1);
    EXPECT_EQ(order, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Depths, CameraOrderTest,
    ::testing::Values(CameraOrderCase{"One", {3.0f}, "a"},
                      CameraOrderCase{"Ascending", {-1.0f, 0.0f, 2.0f}, "abc"},
                      CameraOrderCase{"Descending", {5.0f, 1.0f, -2.0f}, "cba"},
                      CameraOrderCase{"AllEqual", {1.0f, 1.0f, 1.0f, 1.0f}, "abcd"},
                      CameraOrderCase{"TiesAmongOthers", {2.0f, 0.0f, 2.0f, 0.0f, 1.0f}, "bdeac"}),
    [](const ::testing::TestParamInfo<CameraOrderCase>& info) { return std::string(info.param.name); });

TEST_F(RenderTextureTest, TemporariesRecordNameFilterAndWrapAndForgetThemOnReuse) {
    RenderTexture* a = RenderTexture::acquireTemporary(64, 32);
    const std::string poolName = a->name();
    EXPECT_EQ(a->filterMode(), FilterMode::Bilinear);
    EXPECT_EQ(a->wrapMode(), WrapMode::Clamp);
    a->setName("Bloom Down 1");
    a->setFilterMode(FilterMode::Point);
    a->setWrapMode(WrapMode::Repeat);
    blit(a, nullptr);
    EXPECT_EQ(RenderControl::log().back().subject, "Bloom Down 1 -> screen");
    RenderTexture::releaseTemporary(a);
    RenderTexture* again = RenderTexture::acquireTemporary(64, 32);
    ASSERT_EQ(again, a);
    EXPECT_EQ(again->name(), poolName);
    EXPECT_EQ(again->filterMode(), FilterMode::Bilinear);
    EXPECT_EQ(again->wrapMode(), WrapMode::Clamp);
    RenderTexture::releaseTemporary(again);
}

TEST_F(RenderTextureTest, SpriteRendererDrawSizeDefaultsToTheSpriteAndScalesItsBounds) {
    auto sprite = Sprite::create(std::make_shared<Texture>(200, 100), Rect(0, 0, 200, 100), Vec2(0.0f, 0.5f));
    auto* renderer = createObject("Glow")->add<SpriteRenderer>();
    EXPECT_EQ(renderer->size(), Vec2(0.0f));
    renderer->setSprite(sprite);
    EXPECT_EQ(renderer->size(), Vec2(2.0f, 1.0f));
    renderer->setSize(Vec2(4.0f, 1.0f));
    EXPECT_EQ(renderer->size(), Vec2(4.0f, 1.0f));
    EXPECT_EQ(renderer->localBounds(), Bounds(Vec3(2.0f, 0.0f, 0.0f), Vec3(4.0f, 1.0f, 0.0f)))
        << "the pivot stays where it was";
    EXPECT_THROW(renderer->setSize(Vec2(-1.0f, 1.0f)), std::invalid_argument);
}

TEST_F(RenderTextureTest, SpritesAndAtlases) {
    auto tex = std::make_shared<Texture>(256, 256);
    auto sprite = Sprite::create(tex, Rect(0, 0, 256, 128), Vec2(0.5f), 100);
    EXPECT_EQ(sprite->bounds().size(), Vec3(2.56f, 1.28f, 0));
    EXPECT_THROW(Sprite::create(tex, Rect(0, 0, 1, 1), Vec2(0.5f), 0), std::invalid_argument);
    SpriteAtlas atlas("LibraryCoreUIAssets");
    EXPECT_TRUE(atlas.add("icon_ink", sprite));
    EXPECT_FALSE(atlas.add("icon_ink", nullptr));
    EXPECT_EQ(atlas.getSprite("icon_ink"), sprite);
    EXPECT_EQ(atlas.getSprite("Icon_Ink"), nullptr);
}

}  // namespace
