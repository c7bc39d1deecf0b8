#pragma once
// The base Vuzez Edir rewards of the episode goals.

namespace kvo::zeph {

class GoalDataDefinition;

class PopulateGoalData {
public:
    static void Populate(GoalDataDefinition& vo);

    PopulateGoalData() = delete;
};

}  // namespace kvo::zeph
