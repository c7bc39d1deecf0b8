#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/help_box_attribute.hpp"
#include "framework/core/show_only_if_attribute.hpp"
#include "framework/core/type_constraint_attribute.hpp"
#include "framework/core/type_reference.hpp"
#include "framework/core/type_registry.hpp"
#include "platform/codec/json/json.hpp"
#include "platform/testkit/engine_test.hpp"

using namespace velmo;
using velmo::property_drawers::ShowOnlyIfAttribute;
using velmo::serializable_reference::FilterOption;
using velmo::serializable_reference::TypeConstraintAttribute;
using velmo::serializable_reference::TypeReference;

namespace {

struct IShape {
    virtual ~IShape() = default;
    virtual int Sides() const = 0;
};
struct IPainted {
    virtual ~IPainted() = default;
    int colour = 0;
};
struct Square : IShape {
    int Sides() const override { return 4; }
    bool visible = true;
};
// Two bases, so the shape part does not sit at the start of the object.
struct PaintedSquare : IPainted, Square {
    float alpha = 0.5f;
};
enum class Corner { None, Round };
enum class Unrelated { A };

void RegisterTestTypes() {
    TypeRegistry::Register<IShape>("Tests.Shapes.IShape", "TestShapes");
    TypeRegistry::Register<IPainted>("Tests.Shapes.IPainted", "TestShapes")
        .Field("colour", &IPainted::colour);
    TypeRegistry::Register<Square>("Tests.Shapes.Square", "TestShapes")
        .Implements<IShape>()
        .Field("visible", &Square::visible);
    TypeRegistry::Register<PaintedSquare>("Tests.Shapes.PaintedSquare", "TestShapes")
        .Implements<IPainted>()
        .Implements<Square>()
        .Field("alpha", &PaintedSquare::alpha);
    TypeRegistry::Register<Corner>("Tests.Shapes.Corner", "TestShapes");
    TypeRegistry::Register<Unrelated>("Tests.Other.Unrelated", "TestOther");
}

class TypeReferenceTest : public platform::testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestTypes();
    }
};

TEST_F(TypeReferenceTest, RegistryFindsTypesByQualifiedNameAndFactoriesMakeThem) {
    const RuntimeType* square = TypeRegistry::FindType("Tests.Shapes.Square, TestShapes");
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square, TypeRegistry::TypeOf<Square>());
    EXPECT_EQ(square->AssemblyQualifiedName(), "Tests.Shapes.Square, TestShapes");
    for (const char* unknown :
         {"Tests.Shapes.Circle, TestShapes", "Tests.Shapes.Square", "", "Tests.Shapes.Square, Other"}) {
        EXPECT_EQ(TypeRegistry::FindType(unknown), nullptr) << unknown;
    }

    const RuntimeType* painted = TypeRegistry::TypeOf<PaintedSquare>();
    EXPECT_TRUE(TypeRegistry::TypeOf<IShape>()->IsAssignableFrom(painted));
    EXPECT_TRUE(square->IsAssignableFrom(painted));
    EXPECT_FALSE(painted->IsAssignableFrom(square));
    EXPECT_FALSE(TypeRegistry::TypeOf<IShape>()->CanCreateInstance());

    std::shared_ptr<IShape> shape = painted->CreateInstanceAs<IShape>();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Sides(), 4);
    EXPECT_NE(dynamic_cast<PaintedSquare*>(shape.get()), nullptr);
    EXPECT_THROW(square->CreateInstanceAs<PaintedSquare>(), std::logic_error);
    EXPECT_THROW(TypeRegistry::TypeOf<IShape>()->CreateInstance(), std::logic_error);

    // Registering again under the same name is harmless; a clash is not.
    EXPECT_NO_THROW(RegisterTestTypes());
    EXPECT_THROW(TypeRegistry::Register<Square>("Tests.Shapes.Box", "TestShapes"), std::logic_error);
    EXPECT_THROW(TypeRegistry::Register<Unrelated>("Tests.Shapes.Square", "TestShapes"), std::logic_error);
    EXPECT_THROW(TypeRegistry::LoadAssembly("NoSuchAssembly"), std::runtime_error);
}

TEST_F(TypeReferenceTest, ReferencesStoreTheNameAndResolveAfterReading) {
    TypeReference empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.Type(), nullptr);
    EXPECT_EQ(empty.ToString(), "TypeReference (Name: )");

    const RuntimeType* square = TypeRegistry::TypeOf<Square>();
    TypeReference reference(square);
    EXPECT_EQ(reference.Type(), square);
    EXPECT_EQ(reference.ToString(), "TypeReference (Name: Tests.Shapes.Square, TestShapes)");
    const std::string stored = platform::codec::json::encode(reference);
    EXPECT_EQ(stored, R"({"m_AssemblyQualifiedName":"Tests.Shapes.Square, TestShapes"})");
    auto readBack = platform::codec::json::decode<TypeReference>(stored);
    ASSERT_TRUE(readBack.ok());
    EXPECT_EQ(static_cast<const RuntimeType*>(*readBack), square);

    auto unknown =
        platform::codec::json::decode<TypeReference>(R"({"m_AssemblyQualifiedName":"Gone, Nowhere"})");
    ASSERT_TRUE(unknown.ok());
    EXPECT_FALSE(unknown->IsValid());

    EXPECT_FALSE(TypeReference::FromType(nullptr).has_value());
    EXPECT_EQ(TypeReference::FromType(square)->Type(), square);
    EXPECT_EQ(TypeReference::ToType(nullptr), nullptr);
    EXPECT_THROW(TypeReference(nullptr), std::invalid_argument);
}

TEST_F(TypeReferenceTest, ConstraintListsAssignableTypesOfItsModules) {
    const RuntimeType* shape = TypeRegistry::TypeOf<IShape>();
    TypeConstraintAttribute shapes(shape, FilterOption::None, {"TestShapes"});
    EXPECT_EQ(shapes.GetValidTypes(),
              (std::vector<const RuntimeType*>{shape, TypeRegistry::TypeOf<Square>(),
                                               TypeRegistry::TypeOf<PaintedSquare>()}));
    TypeConstraintAttribute enumShapes(shape, FilterOption::Enum);
    EXPECT_TRUE(enumShapes.GetValidTypes().empty());

    TypeConstraintAttribute corners(TypeRegistry::TypeOf<Corner>(), FilterOption::Enum);
    EXPECT_EQ(corners.GetValidTypes(), (std::vector<const RuntimeType*>{TypeRegistry::TypeOf<Corner>()}));
    TypeConstraintAttribute elsewhere(shape, FilterOption::None, {"TestOther"});
    EXPECT_TRUE(elsewhere.GetValidTypes().empty());
    EXPECT_THROW(TypeConstraintAttribute(shape, FilterOption::None, {"TestShapes", "Missing"}),
                 std::runtime_error);
}

TEST_F(TypeReferenceTest, ShowOnlyIfComparesAnotherFieldOfTheObject) {
    PaintedSquare target;
    const IShape& asShape = target;  // looked up through its run-time type
    const ShowOnlyIfAttribute whileVisible("visible");
    EXPECT_TRUE(whileVisible.ShouldDrawProperty(asShape));
    target.visible = false;
    EXPECT_FALSE(whileVisible.ShouldDrawProperty(asShape));

    target.alpha = 0.1000001f;
    EXPECT_TRUE(ShowOnlyIfAttribute("alpha", 0.1f).ShouldDrawProperty(target));
    EXPECT_FALSE(ShowOnlyIfAttribute("alpha", ShowOnlyIfAttribute::Compare::NotEqual, 0.1f)
                     .ShouldDrawProperty(target));
    target.colour = 3;
    const struct {
        ShowOnlyIfAttribute::Compare comparison;
        int value;
        bool drawn;
    } cases[] = {
        {ShowOnlyIfAttribute::Compare::Less, 3, false},
        {ShowOnlyIfAttribute::Compare::Less, 4, true},
        {ShowOnlyIfAttribute::Compare::LessOrEqual, 3, true},
        {ShowOnlyIfAttribute::Compare::Greater, 2, true},
        {ShowOnlyIfAttribute::Compare::Greater, 3, false},
        {ShowOnlyIfAttribute::Compare::GreaterOrEqual, 3, true},
        {ShowOnlyIfAttribute::Compare::Equal, 3, true},
        {ShowOnlyIfAttribute::Compare::NotEqual, 3, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShowOnlyIfAttribute("colour", c.comparison, c.value).ShouldDrawProperty(target), c.drawn)
            << int(c.comparison) << " " << c.value;
    }
    EXPECT_TRUE(logs().all().empty());

    EXPECT_TRUE(ShowOnlyIfAttribute("missing").ShouldDrawProperty(target));
    EXPECT_TRUE(
        logs().contains("ShowOnlyIfAttribute property drawer could not find a field named missing. "
                        "The property will always be drawn."));
    EXPECT_TRUE(
        ShowOnlyIfAttribute("colour", ShowOnlyIfAttribute::Compare(42), 1).ShouldDrawProperty(target));
    EXPECT_TRUE(logs().contains("Invalid comparison for field colour. The property will always be drawn."));
}

}  // namespace
