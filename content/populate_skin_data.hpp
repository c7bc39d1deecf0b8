#pragma once
// When character skins unlock, and the default and per-episode weapon skin sets.

namespace kvo::zeph {

class SkinDataDefinition;

class PopulateSkinData {
public:
    // Expects a record from its constructor.
    static void Populate(SkinDataDefinition& vo);

    PopulateSkinData() = delete;
};

}  // namespace kvo::zeph
