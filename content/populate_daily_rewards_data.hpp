#pragma once
// The seven-day Vuzez Edir streak of the daily reward and its ad multiplier.

namespace kvo::zeph {

class DailyRewardsDefinition;

class PopulateDailyRewardsData {
public:
    // Sets the multiplier and replaces the streak list.
    static void Populate(DailyRewardsDefinition& target);

    PopulateDailyRewardsData() = delete;
};

}  // namespace kvo::zeph
