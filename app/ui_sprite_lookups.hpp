#pragma once
// The sprite lookups of the interface: one lookup template per sprite library, named by the
// library and "_VUSpriteLookup.template", holding a blank sprite for every name the run's screens
// and the content ask of it (countdown, ability buttons and icons, portraits, titles, weapon icons).
#include <map>
#include <string>
#include <vector>

namespace platform {
class Templates;
}

namespace kvo::zeph {

class GameDefinition;

class UISpriteLookups {
public:
    UISpriteLookups() = delete;

    static constexpr float SPRITE_SIZE = 256.0f;
    static constexpr const char* LOOKUP_SUFFIX = "_VUSpriteLookup.template";

    // Lookup template key to its sprite names, in the order first asked.
    using NameTable = std::map<std::string, std::vector<std::string>>;

    static NameTable Names(const GameDefinition& content);
    // The library a lookup key belongs to: the key without LOOKUP_SUFFIX (empty without it).
    static std::string LibraryOf(const std::string& lookupKey);
    // Defines one lookup template per key of the table.
    static void Register(const NameTable& names, platform::Templates& templates);
};

}  // namespace kvo::zeph
