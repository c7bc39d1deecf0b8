/*
 * Builds a credits tree and checks its shape: headers hold sub headers, which hold entries, and
 * sub headers and entries point back to their parent. One test builds the tree by chained calls,
 * the other sends one through JSON text and back. The parent links are not part of the text, so
 * decoding has to set them again.
 */
#include "ui/menu/credits_data.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/codec/json/json.hpp"

namespace kvo::zeph::test {
namespace {

namespace json = platform::codec::json;

TEST(CreditsDataTest, ChainingBuildsTheTreeInCallOrderWithParentLinks) {
    CreditsData credits;
    CreditsHeaderVO& header = credits.AddHeader("H");
    CreditsSubHeaderVO& first = header.AddSubHeader("S1").AddEntry("a").AddEntry("b");
    // AddEntry returns the sub header it was called on, so the chain stays at that level and the
    // next sibling has to be added through Parent.
    CreditsSubHeaderVO& second = first.Parent->AddSubHeader("S2").AddEntry("c");
    ASSERT_EQ(credits.CreditsHeaders.size(), 1u);
    ASSERT_EQ(header.CreditsSubHeaders.size(), 2u);
    // Comparing addresses shows that the references handed out earlier still point at the stored
    // nodes after a second sub header was added.
    EXPECT_EQ(header.CreditsSubHeaders[0].get(), &first);
    EXPECT_EQ(header.CreditsSubHeaders[1].get(), &second);
    EXPECT_EQ(second.Parent, &header);
    ASSERT_EQ(first.CreditsEntries.size(), 2u);
    EXPECT_EQ(first.CreditsEntries[0]->Entry, "a");
    EXPECT_EQ(first.CreditsEntries[1]->Entry, "b");
    EXPECT_EQ(first.CreditsEntries[1]->Parent, &first);
}

TEST(CreditsDataTest, JSONCarriesTheTextsAndReadingRestoresTheParents) {
    CreditsData credits;
    credits.AddHeader("H").AddSubHeader("S").AddEntry("e");
    const std::string text = json::encode(credits);
    EXPECT_EQ(text, R"({"CreditsHeaders":[{"Header":"H","CreditsSubHeaders":[{"SubHeader":"S",)"
                    R"("CreditsEntries":[{"Entry":"e"}]}]}]})");
    auto decoded = json::decode<CreditsData>(text);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    const CreditsHeaderVO& header = *decoded->CreditsHeaders.at(0);
    const CreditsSubHeaderVO& sub = *header.CreditsSubHeaders.at(0);
    EXPECT_EQ(sub.Parent, &header);
    EXPECT_EQ(sub.CreditsEntries.at(0)->Parent, &sub);
}

}  // namespace
}  // namespace kvo::zeph::test
