/*
 * Sets the level curve parameters, then has the record compute its values.
 */
#include "content/populate_xp_data.hpp"

#include "run/definitions/xp_definition.hpp"

namespace kvo::zeph {

void PopulateXPData::Populate(XPDefinition& vo) {
    vo.CharacterMaxLevel = 20;
    vo.XPBase = 100;
    vo.XPStepInitial = 50;
    vo.XPStepIncrease = 5;
    vo.XPInterval = 5;
    vo.SkipCostPerXP = 10;
    // Must stay last, after the parameters are set.
    vo.CalculateXPValues();
}

}  // namespace kvo::zeph
