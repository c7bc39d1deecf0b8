/*
 * Checks the tree that PopulateCreditsData::Populate builds: headers, their sub-headers and the
 * entries below them. A nested table gives the expected shape, and the loops walk table and tree
 * together, checking on the way down that each child points back to its parent.
 */
#include "content/populate_credits_data.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/menu/credits_data.hpp"

namespace kvo::zeph::test {
namespace {

// The texts of people and studios are placeholders; the shape and the fixed sub-headers are the
// content.
TEST(PopulateCreditsDataTest, FourHeadersWithTheirSubHeadersAndEntryCounts) {
    struct Sub {
        std::string text;  // empty: an empty sub-header
        size_t entries;
    };
    struct Header {
        // Only whether the header has text is compared, so most header wording can change without
        // touching this table.
        bool emptyText;
        std::vector<Sub> subs;
    };
    // Four headers with 1, 3, 3 and 1 sub-headers. The first has a single blank sub-header without
    // entries; the last has no text but holds two entries.
    const Header shape[] = {
        {false, {{"", 0}}},
        {false, {{"EXECUTIVE PRODUCER", 1}, {"ASSOCIATE PRODUCER", 1}, {"DEVELOPERS", 3}}},
        {false, {{"EXECUTIVE PRODUCERS", 3}, {"3D", 1}, {"ILLUSTRATION", 1}}},
        {true, {{"", 2}}},
    };
    CreditsData credits;
    PopulateCreditsData::Populate(credits);
    ASSERT_EQ(credits.CreditsHeaders.size(), std::size(shape));
    for (size_t h = 0; h < std::size(shape); ++h) {
        SCOPED_TRACE("header " + std::to_string(h + 1));
        const CreditsHeaderVO& header = *credits.CreditsHeaders[h];
        EXPECT_EQ(header.Header.empty(), shape[h].emptyText);
        // Fatal, as the inner loop indexes the tree with the table's sizes.
        ASSERT_EQ(header.CreditsSubHeaders.size(), shape[h].subs.size());
        for (size_t s = 0; s < shape[h].subs.size(); ++s) {
            const CreditsSubHeaderVO& sub = *header.CreditsSubHeaders[s];
            EXPECT_EQ(sub.SubHeader, shape[h].subs[s].text);
            // Compares addresses: the parent link must point to the header stored in the list, so
            // linking to a temporary that is copied in later would fail.
            EXPECT_EQ(sub.Parent, &header);
            ASSERT_EQ(sub.CreditsEntries.size(), shape[h].subs[s].entries);
            for (const auto& entry : sub.CreditsEntries) {
                EXPECT_FALSE(entry->Entry.empty());
                EXPECT_EQ(entry->Parent, &sub);
            }
        }
    }
    // The one header whose exact text is fixed.
    EXPECT_EQ(credits.CreditsHeaders[0]->Header, "ZEPH");
}

}  // namespace
}  // namespace kvo::zeph::test
