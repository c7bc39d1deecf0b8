/*
 * Ties each supported boss to its barrel projectile and that barrel's two sound cues. The attack
 * looks up by boss id to get a projectile id, and later lookups start from the projectile id
 * alone. Unknown ids throw, so a boss or barrel without a row shows up at once.
 */
#include "bosses/common/boss_barrel_table.hpp"

#include <array>
#include <memory>
#include <stdexcept>

#include "actors/projectile.hpp"
#include "run/definitions/projectile_definition.hpp"
#include "run/sessions/projectile_session.hpp"

namespace kvo::zeph {

namespace {

// Plain pointers to string literals, which live as long as the program, so the lookups can return
// them without copying.
struct Barrel {
    const char* BossID;
    const char* ProjectileID;
    const char* BounceCue;
    const char* RollCue;
};

// Projectile ids must stay unique, since ByProjectile returns the first match; cues may repeat, as
// the two metal barrels show. A new row also needs the array size raised.
constexpr std::array<Barrel, 4> BARRELS = {{
    {"boss_treasure_chest", "projectile_pirate_barrel", "BossBarrelWoodBounce.asset",
     "BossBarrelWoodRoll.asset"},
    {"boss_taxi_cab", "projectile_city_barrel", "BossBarrelMetalBounce.asset", "BossBarrelMetalRoll.asset"},
    {"boss_soup_can", "projectile_junkyard_barrel", "BossBarrelMetalBounce.asset",
     "BossBarrelMetalRoll.asset"},
    {"boss_inkwell", "projectile_library_barrel", "BossBarrelHourglassBounce.asset",
     "BossBarrelHourglassRoll.asset"},
}};

// Returns null for an unknown id and leaves the error to the caller, which knows which cue was
// wanted.
const Barrel* ByProjectile(const std::string& projectileID) {
    for (const Barrel& barrel : BARRELS)
        if (projectileID == barrel.ProjectileID) return &barrel;
    return nullptr;
}

}  // namespace

const char* BossBarrelTable::ProjectileIDFor(const std::string& bossID) {
    for (const Barrel& barrel : BARRELS)
        if (bossID == barrel.BossID) return barrel.ProjectileID;
    throw std::invalid_argument(
        "Unsupported string found in GameDataManager.Instance.GameSession.BossSession.Definition.ID (" +
        bossID + ")");
}

const char* BossBarrelTable::BounceAudioClipNameFor(const std::string& projectileID) {
    if (const Barrel* barrel = ByProjectile(projectileID)) return barrel->BounceCue;
    throw std::invalid_argument("Failed to get bounce audio clip name for projectile ID: " + projectileID);
}

const char* BossBarrelTable::RollAudioClipNameFor(const std::string& projectileID) {
    if (const Barrel* barrel = ByProjectile(projectileID)) return barrel->RollCue;
    throw std::invalid_argument("Failed to get roll audio clip name for projectile ID: " + projectileID);
}

std::string BossBarrelTable::ProjectileIDOf(const Projectile* projectile) {
    const ProjectileSession* session = projectile ? projectile->ProjectileSession() : nullptr;
    std::shared_ptr<ProjectileDefinition> definition = session ? session->Definition() : nullptr;
    return definition ? definition->ID : std::string();
}

Projectile* BossBarrelTable::RequireBarrel(Projectile* projectile,
                                           const char* (*cueFor)(const std::string&)) {
    // Called only for its exception; the cue itself is dropped. With RollAudioClipNameFor, a
    // projectile_city_barrel comes back unchanged and an id outside the table throws. A null
    // projectile skips the check and is returned as null.
    if (projectile) cueFor(ProjectileIDOf(projectile));
    return projectile;
}

}  // namespace kvo::zeph
