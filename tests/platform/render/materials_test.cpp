#include <gtest/gtest.h>

#include "platform/core/object.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_filter.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/property_block.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/shader.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace platform;
using namespace platform::render;

namespace {

class MaterialTest : public testkit::EngineTest {
protected:
    std::shared_ptr<Material> makeMaterial() {
        auto shader = Shader::define("Test/Lit", {"_Color", "_ColorAdd"});
        auto m = std::make_shared<Material>(shader, "city_atlas");
        m->setColor(Color::red);
        m->setFloat("_Gloss", 0.25f);
        return m;
    }
};

TEST_F(MaterialTest, InstancesArePerRendererCopiesMadeOnFirstUse) {
    auto shared = makeMaterial();
    auto* a = createObject("A")->add<MeshRenderer>();
    auto* b = createObject("B")->add<MeshRenderer>();
    a->setSharedMaterials({shared, nullptr});
    b->setSharedMaterial(shared);

    auto mine = a->materials();
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0]->name(), "city_atlas (Instance)");
    EXPECT_NE(mine[0], shared);
    EXPECT_EQ(mine[1], nullptr);
    EXPECT_EQ(mine[0]->shader(), shared->shader());
    EXPECT_EQ(mine[0]->getColor("_Color"), Color::red);
    EXPECT_FLOAT_EQ(mine[0]->getFloat("_Gloss"), 0.25f);
    EXPECT_TRUE(mine[0]->assetKey().empty());

    mine[0]->setColor(Color::blue);
    EXPECT_EQ(shared->color(), Color::red);
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(a->material(), mine[0]) << "the copy is made once";
    EXPECT_EQ(a->sharedMaterial(), mine[0]);
}

TEST_F(MaterialTest, HasPropertyComesFromTheShaderOrASetValue) {
    auto m = makeMaterial();
    EXPECT_TRUE(m->hasProperty("_ColorAdd"));
    EXPECT_TRUE(m->hasProperty("_Gloss"));
    EXPECT_FALSE(m->hasProperty("_Missing"));
    EXPECT_FLOAT_EQ(m->getFloat("_Missing"), 0.0f);
    m->setTextureOffset("_MainTex", Vec2(0.5f, 0));
    EXPECT_EQ(m->mainTextureOffset(), Vec2(0.5f, 0));
    EXPECT_EQ(m->mainTextureScale(), Vec2(1.0f));
    EXPECT_EQ(m->mainTexture(), nullptr);
}

TEST_F(MaterialTest, PropertyBlocksAreCopiedInAndOutAndLeaveMaterialsAlone) {
    auto shared = makeMaterial();
    auto* r = createObject("R")->add<MeshRenderer>();
    r->setSharedMaterial(shared);
    PropertyBlock block;
    r->getPropertyBlock(block);
    EXPECT_TRUE(block.isEmpty());
    block.setColor("_ColorAdd", Color(1, 1, 1, 0.5f));
    r->setPropertyBlock(block);
    block.setColor("_ColorAdd", Color::green);  // the renderer keeps its own copy

    PropertyBlock read;
    r->getPropertyBlock(read);
    EXPECT_EQ(read.getColor("_ColorAdd"), Color(1, 1, 1, 0.5f));
    EXPECT_FALSE(shared->hasProperty("_Other"));
    EXPECT_EQ(shared->getColor("_ColorAdd"), Color(0, 0, 0, 0));
    r->setPropertyBlock(PropertyBlock());
    EXPECT_FALSE(r->hasPropertyBlock());
}

TEST_F(MaterialTest, GlobalsAndPropertyIds) {
    int bend = Shader::propertyToId("_BendStrength");
    int offset = Shader::propertyToId("_BendOffset");
    EXPECT_EQ(offset, bend + 1) << "ids follow first use";
    EXPECT_EQ(Shader::propertyToId("_BendStrength"), bend);
    EXPECT_EQ(Shader::propertyName(offset), "_BendOffset");
    EXPECT_EQ(Shader::propertyName(123456), "");

    EXPECT_FLOAT_EQ(Shader::getGlobalFloat(bend), 0.0f);
    Shader::setGlobalFloat(bend, 0.66f);
    Shader::setGlobalFloat("_BendOffset", 10.0f);
    Shader::setGlobalColor("_ColorAdd", Color::yellow);
    EXPECT_FLOAT_EQ(Shader::getGlobalFloat("_BendStrength"), 0.66f);
    EXPECT_FLOAT_EQ(Shader::getGlobalFloat(offset), 10.0f);
    EXPECT_EQ(Shader::getGlobalColor("_ColorAdd"), Color::yellow);
}

TEST_F(MaterialTest, ShaderFindIsNullForUnknownNamesUntilDefined) {
    EXPECT_EQ(Shader::find("ZEPH/Gold"), nullptr);
    EXPECT_EQ(Shader::find("ZEPH/Gold"), nullptr);
    auto gold = Shader::define("ZEPH/Gold", {"_CubeMap"});
    EXPECT_EQ(Shader::find("ZEPH/Gold"), gold);
    EXPECT_TRUE(gold->hasProperty("_CubeMap"));
    Material m(gold);
    EXPECT_EQ(m.name(), "ZEPH/Gold");
}

TEST_F(MaterialTest, MeshFilterCopiesTheSharedMeshOnceAndBoundsFollowTheTransform) {
    auto model = std::make_shared<Mesh>("segment", std::vector<Vec3>{{-1, 0, 0}, {1, 2, 4}});
    Object* o = createObject("Seg");
    auto* filter = o->add<MeshFilter>();
    auto* renderer = o->add<MeshRenderer>();
    filter->setSharedMesh(model);
    auto own = filter->mesh();
    EXPECT_NE(own, model);
    EXPECT_EQ(own->name(), "segment Instance");
    EXPECT_EQ(filter->mesh(), own);
    own->setVertices({{0, 0, 0}, {2, 2, 2}});
    own->markDynamic();
    EXPECT_EQ(model->vertexCount(), 2);
    EXPECT_EQ(model->vertices()[1], Vec3(1, 2, 4));
    own->recalculateBounds();
    EXPECT_EQ(own->bounds().center, Vec3(1, 1, 1));
    o->transform().setPosition(Vec3(10, 0, 0));
    EXPECT_EQ(renderer->bounds().min(), Vec3(10, 0, 0));
    EXPECT_EQ(renderer->bounds().max(), Vec3(12, 2, 2));
}

class ScreenTest : public testkit::EngineTest {
protected:
    ScreenTest() {
        config().device.safeX = 0;
        config().device.safeY = 60;
        config().device.safeWidth = 1080;
        config().device.safeHeight = 1800;
    }
};

TEST_F(ScreenTest, ComesFromTheDeviceProfile) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_FLOAT_EQ(Screen::dpi(), 420.0f);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 60, 1080, 1800));
    Screen::setTargetFrameRate(30);
    EXPECT_EQ(Screen::targetFrameRate(), 30);
}

}  // namespace
