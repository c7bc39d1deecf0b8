#include <gtest/gtest.h>

#include <string>

#include "platform/codec/json/enum_names.hpp"
#include "run/constants/enum_member_name.hpp"
#include "run/constants/physics_layer_constants.hpp"

namespace kvo::zeph {
namespace {

struct LayerPair {
    ActorType a;
    ActorType b;
    bool collide;
};

class PhysicsLayerPairTest : public ::testing::TestWithParam<LayerPair> {};

TEST_P(PhysicsLayerPairTest, KindsTouchOnlyWhereTheContactTableHasARule) {
    const LayerPair& pair = GetParam();
    EXPECT_EQ(PhysicsLayerConstants::KindsCollide(pair.a, pair.b), pair.collide);
    EXPECT_EQ(PhysicsLayerConstants::KindsCollide(pair.b, pair.a), pair.collide) << "both ways";
}

INSTANTIATE_TEST_SUITE_P(Table, PhysicsLayerPairTest,
                         ::testing::Values(LayerPair{ActorType::WEAPON, ActorType::CHARACTER, false},
                                           LayerPair{ActorType::BOMB, ActorType::CHARACTER, false},
                                           LayerPair{ActorType::BOMB, ActorType::OBSTACLE, true},
                                           LayerPair{ActorType::WEAPON, ActorType::MINION, true},
                                           LayerPair{ActorType::PICKUP, ActorType::CHARACTER, true},
                                           LayerPair{ActorType::PICKUP, ActorType::OBSTACLE, false},
                                           LayerPair{ActorType::MINION, ActorType::MINION, true},
                                           LayerPair{ActorType::OBSTACLE, ActorType::DANGER, false},
                                           LayerPair{ActorType::BOSS_COLLISION_RIG, ActorType::CHARACTER,
                                                     true},
                                           LayerPair{ActorType::SEGMENT, ActorType::CHARACTER, false},
                                           LayerPair{ActorType::CAMERA_RIG, ActorType::MINION, false}),
                         [](const ::testing::TestParamInfo<LayerPair>& info) {
                             return EnumMemberName(info.param.a) + "_" + EnumMemberName(info.param.b);
                         });

TEST(PhysicsLayerConstants, EveryKindHasItsOwnLayerWithinTheEngines) {
    EXPECT_EQ(PhysicsLayerConstants::LayerFor(ActorType::CHARACTER), 8);
    EXPECT_EQ(PhysicsLayerConstants::LayerFor(ActorType::EFFECT), 24);
    EXPECT_LT(PhysicsLayerConstants::LayerFor(ActorType::EFFECT), 32);
}

}  // namespace
}  // namespace kvo::zeph
