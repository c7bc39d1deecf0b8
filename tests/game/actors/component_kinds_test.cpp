/*
 * Holds the ComponentKinds lookups to the answers of dynamic_cast and of the objects' own
 * searches, and checks which renderers ColorAddProperty tints. The parameterised test adds one
 * component class per case and compares each cast over several passes, with the kept answers
 * cleared before the last. The search test builds a tree with awkward parts and asks from each
 * object in it. The tint test sets a colour once and reads the property blocks back from the
 * renderers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/abstract_actor.hpp"
#include "framework/core/v_behaviour.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/object.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/sphere_collider.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_filter.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/shader.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/trail_renderer.hpp"
#include "run/modules/collision_module.hpp"
#include "run/modules/color_add_module.hpp"
#include "run/modules/color_add_property.hpp"
#include "run/modules/component_kinds.hpp"
#include "run/modules/lane_module.hpp"
#include "tests/game/app/zeph_app_test.hpp"

namespace kvo::zeph::test {
namespace {

// A first base before the component part, so a cast has to move the pointer.
struct Marker {
    // The virtual destructor also matters for layout: on common ABIs a first base without virtual
    // functions may be placed after a polymorphic one, which would leave the component at offset
    // zero and the cast with nothing to move.
    virtual ~Marker() = default;
    int Mark = 7;
};
class MarkedModule : public Marker, public AbstractModule {};
class MarkedRenderer : public Marker, public platform::render::Renderer {};
class PlainBehaviour : public velmo::VBehaviour {};
// Supplies the overrides an actor needs to be added to an object; its Root is null, so it suits
// lookups by class and not code that moves the actor.
class PlainActor : public AbstractActor {
public:
    ActorType Type() const override { return ActorType::GAME_ACTOR; }
    platform::Transform* Root() const override { return nullptr; }
};
// Here the actor part is both shifted by Marker and one inheritance step further away, so a lookup
// that checks just the direct base would miss it.
class MarkedActor : public Marker, public PlainActor {};

// A test parameter is a value and not a type, so each case carries a function that adds its class
// to an object.
struct KindCase {
    std::string Name;
    std::function<platform::Component*(platform::Object&)> Add;
};

// WithParamInterface is used instead of TestWithParam because the app fixture already derives from
// the test base, which must not be inherited twice.
class ComponentKindsTest : public ZephAppTest, public ::testing::WithParamInterface<KindCase> {};

// Each answer matches dynamic_cast's pointer, on the first look at a class, from the kept answer,
// and again once the kept answers are forgotten.
TEST_P(ComponentKindsTest, AnswersAsDynamicCastDoes) {
    platform::Object* object = platform::createObject("Holder");
    platform::Component* component = GetParam().Add(*object);
    for (int pass = 0; pass < 3; ++pass) {
        // Passes 0 and 1 share whatever has been kept; clearing here makes pass 2 work each answer
        // out again, so a failure in pass 2 alone points at Clear.
        if (pass == 2) ComponentKinds::Clear();
        // Pointers are compared, not just whether one was found. For MarkedRenderer this has to be
        // the renderer's own address, while the module, collider and actor lookups have to give
        // null.
        EXPECT_EQ(ComponentKinds::AsRenderer(component), dynamic_cast<platform::render::Renderer*>(component))
            << "pass " << pass;
        EXPECT_EQ(ComponentKinds::AsModule(component), dynamic_cast<AbstractModule*>(component))
            << "pass " << pass;
        EXPECT_EQ(ComponentKinds::AsCollider(component),
                  dynamic_cast<platform::physics::Collider*>(component))
            << "pass " << pass;
        EXPECT_EQ(ComponentKinds::AsActor(component), dynamic_cast<AbstractActor*>(component))
            << "pass " << pass;
    }
    platform::destroy(object);
}

template <typename T>
KindCase Case(std::string name) {
    // The explicit return type turns the added T* into a Component* here, while T is still known,
    // so a class with Marker in front gets its pointer shifted correctly.
    return {std::move(name), [](platform::Object& o) -> platform::Component* { return o.add<T>(); }};
}

// The last argument uses the case name as the test's suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Classes, ComponentKindsTest,
    ::testing::Values(Case<platform::render::MeshRenderer>("MeshRenderer"),
                      Case<platform::render::SpriteRenderer>("SpriteRenderer"),
                      Case<platform::render::TrailRenderer>("TrailRenderer"),
                      Case<MarkedRenderer>("MarkedRenderer"), Case<ColorAddModule>("ColorAddModule"),
                      Case<LaneModule>("LaneModule"), Case<CollisionModule>("CollisionModule"),
                      Case<MarkedModule>("MarkedModule"), Case<PlainBehaviour>("PlainBehaviour"),
                      Case<platform::render::MeshFilter>("MeshFilter"),
                      Case<platform::anim::Animator>("Animator"),
                      Case<platform::physics::BoxCollider>("BoxCollider"),
                      Case<platform::physics::SphereCollider>("SphereCollider"),
                      Case<PlainActor>("PlainActor"), Case<MarkedActor>("MarkedActor")),
    [](const ::testing::TestParamInfo<KindCase>& info) { return info.param.Name; });

// From every object of a tree with inactive, destroyed and nested parts, the searches find what
// the object's own get and getInChildren find.
TEST_F(ZephAppTest, ActorAndColliderSearchesFindWhatTheObjectsFind) {
    platform::Object* root = platform::createObject("Root");
    root->add<PlainBehaviour>();
    // This object comes first under the root and has both a collider and an actor, so a search
    // that treats inactive objects differently from getInChildren would stop at a different
    // collider.
    platform::Object* inactive = platform::createObject("Inactive", &root->transform());
    inactive->add<platform::physics::SphereCollider>();
    inactive->add<PlainActor>();
    inactive->setActive(false);
    platform::Object* branch = platform::createObject("Branch", &root->transform());
    branch->add<LaneModule>();
    platform::Object* gone = platform::createObject("Gone", &branch->transform());
    gone->add<platform::physics::BoxCollider>();
    platform::Object* deep = platform::createObject("Deep", &branch->transform());
    // The destroyed actor was added before the live one, so a search that treats destroyed
    // components differently from get would give a different answer on this object.
    platform::destroy(deep->add<PlainActor>());
    deep->add<MarkedActor>();
    platform::destroy(deep->add<platform::physics::BoxCollider>());
    platform::Object* leaf = platform::createObject("Leaf", &deep->transform());
    leaf->add<platform::physics::SphereCollider>();
    platform::Object* later = platform::createObject("Later", &root->transform());
    later->add<platform::physics::BoxCollider>();
    // Two colliders on one object make the order of components count, not just the order of
    // objects.
    later->add<platform::physics::SphereCollider>();
    later->add<PlainActor>();
    // No frame is stepped between this and the loop, which still searches from this object and
    // reads its name; keep it so, since a step could free it.
    platform::destroy(gone);

    for (platform::Object* object : {root, inactive, branch, gone, deep, leaf, later}) {
        EXPECT_EQ(ComponentKinds::FirstColliderInChildren(*object),
                  object->getInChildren<platform::physics::Collider>())
            << object->name();
        EXPECT_EQ(ComponentKinds::ActorOn(*object), object->get<AbstractActor>()) << object->name();
    }
    // Equality alone would also pass if both searches found nothing, so these two lines make sure
    // there was something to find.
    EXPECT_NE(ComponentKinds::FirstColliderInChildren(*root), nullptr);
    EXPECT_NE(ComponentKinds::ActorOn(*deep), nullptr);
    platform::destroy(root);
}

// The property tints the enabled renderers of the active objects under its root, whatever their
// class, and nothing else.
TEST_F(ZephAppTest, ColorAddPropertyTintsTheEnabledRenderersUnderItsRoot) {
    auto material = std::make_shared<platform::render::Material>(
        platform::render::Shader::define("Tinted", {ColorAddProperty::COLOR_ADD_PROP}), "Tinted");
    platform::Object* root = platform::createObject("Root");
    platform::Object* child = platform::createObject("Child", &root->transform());
    platform::Object* hidden = platform::createObject("Hidden", &root->transform());
    std::vector<platform::render::Renderer*> tinted = {root->add<platform::render::MeshRenderer>(),
                                                       child->add<MarkedRenderer>(),
                                                       child->add<platform::render::SpriteRenderer>()};
    // A component that is no renderer sits between the renderers of the same object, so the
    // property has to pick by kind.
    child->add<LaneModule>();
    std::vector<platform::render::Renderer*> untouched = {child->add<platform::render::MeshRenderer>(),
                                                          hidden->add<platform::render::MeshRenderer>()};
    // One renderer is disabled on an active object, the other is enabled on an inactive object, so
    // each condition is tested alone. Both are set before the property is built, so the result
    // does not depend on when it gathers its renderers.
    untouched[0]->setEnabled(false);
    hidden->setActive(false);
    // The untouched renderers get the tintable material too, so a missing tint comes from their
    // state and not from a shader without the property.
    for (auto* list : {&tinted, &untouched})
        for (platform::render::Renderer* renderer : *list) renderer->setSharedMaterial(material);

    auto property = std::make_shared<ColorAddProperty>(*root);
    const platform::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    property->SetColor(red);
    for (platform::render::Renderer* renderer : tinted) {
        platform::render::PropertyBlock block;
        renderer->getPropertyBlock(block);
        EXPECT_EQ(block.getColor(ColorAddProperty::COLOR_ADD_PROP_ID()), red) << renderer->name();
    }
    // Asks for no block at all, which is stricter than a block without the red.
    for (platform::render::Renderer* renderer : untouched) EXPECT_FALSE(renderer->hasPropertyBlock());
    property->Dispose();
    platform::destroy(root);
}

}  // namespace
}  // namespace kvo::zeph::test
