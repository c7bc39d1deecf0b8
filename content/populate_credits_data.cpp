/*
 * Writes the credits as a tree of headers, sub-headers and lines through chained calls. The call
 * order is the order of the tree, so moving a call moves its text.
 */
#include "content/populate_credits_data.hpp"

#include "ui/menu/credits_data.hpp"

namespace kvo::zeph {

void PopulateCreditsData::Populate(CreditsData& target) {
    target.AddHeader("ZEPH").AddSubHeader("");
    // AddEntry can be chained for more lines under the same sub-header. Going through Parent
    // climbs back to the header, so that the next sub-header becomes a sibling.
    target.AddHeader("ZEPH DEVELOPMENT TEAM")
        .AddSubHeader("EXECUTIVE PRODUCER")
        .AddEntry("Producer One")
        .Parent->AddSubHeader("ASSOCIATE PRODUCER")
        .AddEntry("Producer Two")
        .Parent->AddSubHeader("DEVELOPERS")
        .AddEntry("Developer One")
        .AddEntry("Developer Two")
        .AddEntry("Developer Three");
    target.AddHeader("KVO GAMES")
        .AddSubHeader("EXECUTIVE PRODUCERS")
        .AddEntry("Executive Producer One")
        .AddEntry("Executive Producer Two")
        .AddEntry("Executive Producer Three")
        .Parent->AddSubHeader("3D")
        .AddEntry("3D Artist")
        .Parent->AddSubHeader("ILLUSTRATION")
        .AddEntry("Illustrator");
    // The header and sub-header are empty, so the two legal lines stand without a title.
    target.AddHeader("")
        .AddSubHeader("")
        .AddEntry("ZEPH and its characters are trademarks of KVO Games.")
        .AddEntry("All rights reserved.");
}

}  // namespace kvo::zeph
