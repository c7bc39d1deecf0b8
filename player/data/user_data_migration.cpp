#include "player/data/user_data_migration.hpp"

#include "player/data/user_data.hpp"

namespace kvo::zeph {

namespace {

constexpr int32_t VERSION_001 = 1;

// Version 1 to 2: a player who owned any vampire cosmetic (for its own character) gets all three
// for every character, and some Ink for owning more than one.
void MigrateFrom001(UserData& userData) {
    struct Vampire {
        CharacterType character;
        const char* cosmeticID;
    };
    static constexpr Vampire VAMPIRES[] = {{CharacterType::NUBBO, "vampire_nubbo"},
                                           {CharacterType::GRUMO, "vampire_grumo"},
                                           {CharacterType::VESKA, "vampire_veska"}};
    int owned = 0;
    for (const Vampire& vampire : VAMPIRES)
        if (userData.IsCosmeticOwned(vampire.character, vampire.cosmeticID)) ++owned;
    if (owned >= 1)
        for (const Vampire& vampire : VAMPIRES) userData.GiveCosmetic(vampire.cosmeticID);
    if (owned == 2) userData.GiveInk(125, InkEarnType::SERVER);
    if (owned == 3) userData.GiveInk(250, InkEarnType::SERVER);
    userData.Version = UserData::VERSION_002;
}

}  // namespace

bool UserDataMigration::Migrate(UserData& userData) {
    if (userData.Version != VERSION_001) return false;
    MigrateFrom001(userData);
    return true;
}

}  // namespace kvo::zeph
