#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/util/string_contextualizer.hpp"
#include "framework/util/url_util.hpp"

using velmo::util::StringContextualizer;
using velmo::util::URLUtil;

namespace {

TEST(VelmoStringContextualizer, ReplacesKnownPlaceholdersInLookupOrder) {
    const StringContextualizer::LookupMap lookup{{"CV_BUILD_NUMBER", "1.4.2 ({CV_DEVICE_ID})"},
                                                 {"CV_DEVICE_ID", "dev-7"},
                                                 {"CV_USER_ID", "{CV_BUILD_NUMBER}"}};
    struct Case {
        std::string copy, expected;
    };
    const std::vector<Case> cases{
        {"Build {CV_BUILD_NUMBER}", "Build 1.4.2 (dev-7)"},       // a later key inside a value is expanded
        {"User ID: {CV_USER_ID}", "User ID: {CV_BUILD_NUMBER}"},  // an earlier key is not
        {"{CV_DEVICE_ID}/{CV_DEVICE_ID}", "dev-7/dev-7"},
        {"{CV_MISSING} {cv_device_id} {CV_DEVICE_ID", "{CV_MISSING} {cv_device_id} {CV_DEVICE_ID"},
        {"", ""},
        {"Gerät {CV_DEVICE_ID} ✓", "Gerät dev-7 ✓"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringContextualizer::ParseVars(c.copy, lookup), c.expected) << c.copy;

    std::string builder = "Device ID: {CV_DEVICE_ID}";
    EXPECT_EQ(StringContextualizer::ParseVars(&builder, lookup), &builder);
    EXPECT_EQ(builder, "Device ID: dev-7");

    const StringContextualizer contextualizer({{"CV_BUILD_NUMBER", "88"}});
    EXPECT_EQ(contextualizer.Parse("Build {CV_BUILD_NUMBER}"), "Build 88");
    EXPECT_EQ(contextualizer.Lookup().size(), 1u);
}

TEST(VelmoURLUtil, AppendsWithTheRightSeparator) {
    EXPECT_EQ(URLUtil::AppendQueryParams("https://h.test/p", "y", "2"), "https://h.test/p?y=2");
    EXPECT_EQ(URLUtil::AppendQueryParams("https://h.test/p?x=1", "y", "2"), "https://h.test/p?x=1&y=2");
    const std::vector<std::pair<std::string, std::string>> pairs{{"a", "1"}, {"b", "2"}};
    EXPECT_EQ(URLUtil::AppendQueryParams("https://h.test/p", pairs), "https://h.test/p?a=1&b=2");
    EXPECT_EQ(URLUtil::AppendQueryParams("https://h.test/p?x=1", pairs), "https://h.test/p?x=1&a=1&b=2");
    EXPECT_EQ(
        URLUtil::AppendQueryParams("https://h.test/p", std::vector<std::pair<std::string, std::string>>{}),
        "https://h.test/p");
    EXPECT_EQ(URLUtil::AppendQueryParams("https://h.test/p", {{"cb", "17"}}), "https://h.test/p?cb=17");
}

TEST(VelmoURLUtil, ValuesWithQuerySyntaxCannotChangeTheRequest) {
    struct Case {
        std::string key, value, encoded;
    };
    const std::vector<Case> cases{
        {"q", "a&admin=1", "q=a%26admin%3D1"},
        {"q", "x=y", "q=x%3Dy"},
        {"q", "top#frag", "q=top%23frag"},
        {"q", "two words/ü", "q=two%20words%2F%C3%BC"},
        {"a&b", "1", "a%26b=1"},
        {"q", "", "q="},
    };
    for (const Case& c : cases) {
        const std::string url = URLUtil::AppendQueryParams("https://h.test/p?x=1", c.key, c.value);
        EXPECT_EQ(url, "https://h.test/p?x=1&" + c.encoded);
        EXPECT_EQ(url.find('#'), std::string::npos);
        // Still exactly the two parameters the caller meant.
        EXPECT_EQ(URLUtil::GetQueryParamsFromURL(url).size(), 2u) << url;
    }
    const std::vector<std::pair<std::string, std::string>> pairs{{"a", "1&b=2"}, {"c", "#"}};
    EXPECT_EQ(URLUtil::AppendQueryParams("https://h.test/p", pairs), "https://h.test/p?a=1%26b%3D2&c=%23");
    // Already-escaped values go in as they are.
    EXPECT_EQ(URLUtil::AppendQueryParams("https://h.test/p", "q", "a%26b", true), "https://h.test/p?q=a%26b");
    EXPECT_EQ(URLUtil::AppendQueryParams("https://h.test/p", {{"q", "%23"}}, true), "https://h.test/p?q=%23");
}

TEST(VelmoURLUtil, ReadsQueryStringsAndSegments) {
    EXPECT_EQ(URLUtil::GetQueryStringFromURL("https://h.test/p?a=1?b"), "a=1?b");
    EXPECT_EQ(URLUtil::GetQueryStringFromURL("https://h.test/p?"), "");
    EXPECT_EQ(URLUtil::GetQueryStringFromURL("https://h.test/p"), std::nullopt);
    EXPECT_EQ(URLUtil::GetQueryStringFromURL(std::nullopt), std::nullopt);

    const URLUtil::QueryParams params = URLUtil::GetQueryParamsFromQueryString("k=v&flag&a=b=c&=e&k2=");
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params.at("k"), "v");
    EXPECT_EQ(params.at(""), "e");
    EXPECT_EQ(params.at("k2"), "");
    EXPECT_EQ(URLUtil::GetQueryParamsFromQueryString("k=1&k=2").at("k"), "2");
    EXPECT_TRUE(URLUtil::GetQueryParamsFromQueryString(std::nullopt).empty());
    EXPECT_TRUE(URLUtil::GetQueryParamsFromURL("https://h.test/p").empty());
    EXPECT_EQ(URLUtil::GetQueryParamsFromURL("https://h.test/p?a=%20").at("a"), "%20");  // nothing decoded

    EXPECT_EQ(URLUtil::GetLastURLSegment("https://h.test/a/file.zip?v=2"), "file.zip");
    EXPECT_EQ(URLUtil::GetLastURLSegment("https://h.test/a/file.zip"), "file.zip");
    EXPECT_EQ(URLUtil::GetLastURLSegment("https://h.test/a/"), "");
    EXPECT_EQ(URLUtil::GetLastURLSegment("h/a?x=1/y"), "y");
    EXPECT_EQ(URLUtil::GetLastURLSegment("file.zip"), std::nullopt);
    EXPECT_EQ(URLUtil::GetLastURLSegment(std::nullopt), std::nullopt);
}

}  // namespace
