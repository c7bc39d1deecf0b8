#pragma once
// The barrels the bosses throw and drop: each boss's barrel projectile and each barrel's bounce
// and roll cues.
#include <string>

namespace kvo::zeph {

class Projectile;

class BossBarrelTable {
public:
    BossBarrelTable() = delete;

    // Each throws std::invalid_argument naming an id outside the table.
    static const char* ProjectileIDFor(const std::string& bossID);
    static const char* BounceAudioClipNameFor(const std::string& projectileID);
    static const char* RollAudioClipNameFor(const std::string& projectileID);

    // The projectile's definition id; empty without one.
    static std::string ProjectileIDOf(const Projectile* projectile);
    // The projectile, once the cue lookup accepts its id (it throws otherwise), so that a
    // controller refuses a barrel before it subscribes to anything.
    static Projectile* RequireBarrel(Projectile* projectile, const char* (*cueFor)(const std::string&));
};

}  // namespace kvo::zeph
