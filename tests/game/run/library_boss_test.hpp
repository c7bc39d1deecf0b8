#pragma once
// The Library's first stage with its boss taken out of the director's hands (see BossWorldTest),
// and the player's character and lane.
#include <vector>

#include "actors/character.hpp"
#include "actors/projectile.hpp"
#include "run/modules/lane_module.hpp"
#include "tests/game/run/boss_world_test.hpp"

namespace kvo::zeph::test {

class LibraryBossTest : public BossWorldTest {
protected:
    void SetUp() override {
        BossWorldTest::SetUp();
        StartWorld(EpisodeType::LIBRARY);
    }
    Character& Hero() { return *registry().Character; }
    Lane HeroLane() { return Hero().LaneModule()->CurrentLane(); }
    std::vector<Projectile*> Projectiles() const { return Added<Projectile>(); }
    // The lane of a lateral offset in the run's set-up.
    static Lane LaneAt(float offset) {
        return offset > 0.5f ? Lane::LEFT : offset < -0.5f ? Lane::RIGHT : Lane::MIDDLE;
    }
};

}  // namespace kvo::zeph::test
