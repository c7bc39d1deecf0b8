#pragma once
// A started run with helpers that take the thrown weapon, bombs and shots from the real pools,
// and a ground that a test can raise under the whole track.
#include <memory>
#include <string>
#include <vector>

#include "actors/bomb.hpp"
#include "actors/effect.hpp"
#include "actors/minion.hpp"
#include "actors/projectile.hpp"
#include "actors/weapon.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/projectile_definition.hpp"
#include "run/definitions/weapon_definition.hpp"
#include "run/modules/i_ground_height_source.hpp"
#include "run/pools/game_asset_manager.hpp"
#include "run/sessions/bomb_session.hpp"
#include "run/sessions/minion_session.hpp"
#include "run/sessions/projectile_session.hpp"
#include "run/sessions/weapon_session.hpp"
#include "tests/game/run/minion_run_test.hpp"

namespace kvo::zeph::test {

class ProjectileRunTest : public MinionRunTest {
protected:
    struct FixedGround : IGroundHeightSource {
        float Height = 0.0f;
        float GetGroundHeightAtVirtualZ(float, Lane) const override { return Height; }
    };

    // The loadout holds the bomb, so the run has its pool.
    void BeforeRun() override {
        const AbilityType loadout[] = {AbilityType::MAGNET, AbilityType::BOMB};
        app().UserData()->SetAbilityLoadout(loadout);
    }

    void TearDown() override {
        if (m_SavedGround && GameDataManager::Instance()) registry().GroundHeightSource = *m_SavedGround;
        MinionRunTest::TearDown();
    }

    // The whole track's ground at a height until the test ends.
    void RaiseGround(float height) {
        if (!m_SavedGround) m_SavedGround = registry().GroundHeightSource;
        m_Ground.Height = height;
        registry().GroundHeightSource = &m_Ground;
    }

    Projectile* Shot(float x, float y, float z, const char* id = "projectile_flyer_minion_shot") {
        Projectile* shot = pools().GetProjectile(
            std::make_shared<ProjectileSession>(game().Definition->GetProjectileDefinitionByID(id)));
        shot->SetVirtualPosition(x, y, z);
        return shot;
    }
    // A flyer `behind` units behind the character in a lane; its height is its own.
    Minion* PlaceFlyer(float behind, Lane lane = Lane::MIDDLE) {
        Minion* flyer = pools().GetMinion(std::make_shared<MinionSession>(Definition(Minion::FLYER_ID)));
        flyer->LaneModule()->SetCurrentLane(lane);
        flyer->SetVirtualPositionX(LaneOffset(lane));
        flyer->SetVirtualPositionZ(character().VirtualPositionZ() - behind);
        world().AddActor(flyer);
        return flyer;
    }
    // A throw of the first weapon of the content from a place, as the character makes it.
    Weapon* Thrown(platform::Vec3 from) {
        Weapon* weapon =
            pools().GetWeapon(std::make_shared<WeaponSession>(game().Definition->WeaponDefinitions.front()));
        weapon->SetVirtualPosition(from);
        return weapon;
    }
    // A bomb dropped at a place, as the BOMB ability drops it.
    Bomb* Dropped(platform::Vec3 at) {
        Bomb* bomb = pools().GetBomb(std::make_shared<BombSession>(game().Definition->BombDefinition));
        bomb->SetVirtualPosition(at);
        return bomb;
    }
    template <typename T>
    T* Live(T* actor) {
        world().AddActor(actor);
        return actor;
    }

private:
    FixedGround m_Ground;
    std::optional<IGroundHeightSource*> m_SavedGround;
};

}  // namespace kvo::zeph::test
