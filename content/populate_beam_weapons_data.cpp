/*
 * Builds three boss beam records from literal lengths and asset names and appends them to the
 * caller's list. Each row goes through one lambda, which turns its three parts into objects with
 * MakePart and pushes the finished beam.
 */
#include "content/populate_beam_weapons_data.hpp"

namespace kvo::zeph {

namespace {

struct Part {
    float Length;
    const char* AssetKey;
};

// Allocates a new part on every call, so the two gold beams hold equal numbers in separate objects
// and changing one leaves the other alone.
std::shared_ptr<BeamWeaponPartDefinition> MakePart(const Part& part) {
    auto made = std::make_shared<BeamWeaponPartDefinition>();
    made->Length = part.Length;
    made->AssetKey = part.AssetKey;
    return made;
}

}  // namespace

void PopulateBeamWeaponsData::Populate(std::vector<std::shared_ptr<BeamWeaponDefinition>>& target) {
    const auto add = [&](const char* id, const Part& start, const Part& middle, const Part& end) {
        auto beam = std::make_shared<BeamWeaponDefinition>();
        beam->ID = id;
        beam->Start = MakePart(start);
        beam->Middle = MakePart(middle);
        beam->End = MakePart(end);
        target.push_back(beam);
    };
    // The two gold pillars are equal in content and separate records.
    for (const char* id : {"beam_weapon_gold_pillar_shooting", "beam_weapon_gold_pillar_artillery"}) {
        add(id, {2.034887f, "Visual_BeamWeapon_GoldPillar_Start.template"},
            {3.310349f, "Visual_BeamWeapon_GoldPillar_Middle.template"},
            {1.801988f, "Visual_BeamWeapon_GoldPillar_End.template"});
    }
    // Pushed after the loop, so the ink beam follows both gold ones.
    add("beam_weapon_ink_artillery", {0.863f, "Visual_BeamWeapon_Ink_Start.template"},
        {0.725f, "Visual_BeamWeapon_Ink_Middle.template"}, {1.07f, "Visual_BeamWeapon_Ink_End.template"});
}

}  // namespace kvo::zeph
