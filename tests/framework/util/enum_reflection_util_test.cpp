#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/util/enum_util.hpp"
#include "framework/util/reflection_util.hpp"

using platform::base::EnumName;
using velmo::util::EnumUtil;
using velmo::util::ReflectionUtil;

namespace {

enum class Lane { Left = -1, Centre = 0, Right = 1, Far = 5 };
// Out of value order on purpose: the index follows the values.
constexpr std::array<EnumName<Lane>, 4> kLanes{
    {{"Right", Lane::Right}, {"Left", Lane::Left}, {"Far", Lane::Far}, {"Centre", Lane::Centre}}};

TEST(VelmoEnumUtil, IndexesFollowTheOrderOfTheValues) {
    EXPECT_EQ(EnumUtil::GetNames(kLanes), (std::vector<std::string_view>{"Left", "Centre", "Right", "Far"}));
    const Lane byIndex[] = {Lane::Left, Lane::Centre, Lane::Right, Lane::Far};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(EnumUtil::GetIndexFromEnumValue(kLanes, byIndex[i]), i);
        EXPECT_EQ(EnumUtil::GetEnumValueFromIndex(kLanes, i), byIndex[i]);
    }
    EXPECT_EQ(EnumUtil::GetIndexFromEnumValue(kLanes, Lane(3)), -1);
    EXPECT_THROW(EnumUtil::GetEnumValueFromIndex(kLanes, 4), std::out_of_range);
    EXPECT_THROW(EnumUtil::GetEnumValueFromIndex(kLanes, -1), std::out_of_range);
}

TEST(VelmoEnumUtil, TheCallersNameListIsUsedAsGiven) {
    const std::vector<std::string> names{"Far", "Left", "Nope"};
    EXPECT_EQ(EnumUtil::GetIndexFromEnumValue(kLanes, Lane::Far, names), 0);
    EXPECT_EQ(EnumUtil::GetIndexFromEnumValue(kLanes, Lane::Right, names), -1);
    EXPECT_EQ(EnumUtil::GetEnumValueFromIndex(kLanes, 1, names), Lane::Left);
    EXPECT_THROW(EnumUtil::GetEnumValueFromIndex(kLanes, 2, names), std::invalid_argument);
    EXPECT_THROW(EnumUtil::GetEnumValueFromIndex(kLanes, 3, names), std::out_of_range);
}

struct Alpha {};
struct Beta {};
const bool kRegistered = ReflectionUtil::RegisterType<Alpha>("velmo_tests", "Velmo.Tests.Alpha") &&
                         ReflectionUtil::RegisterType<Beta>("velmo_tests", "Velmo.Tests.Beta");

TEST(VelmoReflectionUtil, FindsModulesAndTypesByName) {
    ASSERT_TRUE(kRegistered);
    const velmo::util::Assembly& module = ReflectionUtil::GetAssemblyByName("velmo_tests");
    EXPECT_EQ(module.name, "velmo_tests");
    ASSERT_EQ(module.types.size(), 2u);
    EXPECT_EQ(module.types[0].first, "Velmo.Tests.Alpha");
    EXPECT_THROW(ReflectionUtil::GetAssemblyByName("no_such_module"), std::out_of_range);

    const std::set<std::type_index> types = ReflectionUtil::ConstructTypesFromString(
        {"Velmo.Tests.Beta", "Velmo.Tests.Missing", "Velmo.Tests.Alpha", "Velmo.Tests.Beta"});
    EXPECT_EQ(types, (std::set<std::type_index>{typeid(Alpha), typeid(Beta)}));
    EXPECT_TRUE(ReflectionUtil::ConstructTypesFromString({}).empty());
}

}  // namespace
