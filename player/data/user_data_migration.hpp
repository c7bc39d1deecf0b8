#pragma once
// Brings a player record of an older version to the current one, in place.
namespace kvo::zeph {

class UserData;

class UserDataMigration {
public:
    // True when the record was at version 1 and has been migrated; otherwise it is untouched.
    static bool Migrate(UserData& userData);
};

}  // namespace kvo::zeph
