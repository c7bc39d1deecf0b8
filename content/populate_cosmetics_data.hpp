#pragma once
// The cosmetics' Ink price tiers and the twenty hats and effects.

namespace kvo::zeph {

class CosmeticsDefinition;

class PopulateCosmeticsData {
public:
    // Appends the tiers and the cosmetics, then builds the record's lookups.
    static void Populate(CosmeticsDefinition& target);

    PopulateCosmeticsData() = delete;
};

}  // namespace kvo::zeph
