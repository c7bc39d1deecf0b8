#pragma once
// URL query strings: appending parameters and reading them back.
#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/ordered_map.hpp"

namespace velmo::util {

// A sequence of key-value pairs, such as a vector of pairs or an ordered map.
template <typename P>
concept QueryPairs = requires(const P& pairs) {
    { pairs.begin()->first } -> std::convertible_to<std::string_view>;
    { pairs.begin()->second } -> std::convertible_to<std::string_view>;
    pairs.end();
};

class URLUtil {
public:
    using QueryParams = platform::base::OrderedMap<std::string, std::string>;

    URLUtil() = delete;

    // url + separator + key + "=" + value, the separator '?' when the url holds no '?', else '&'.
    // Key and value are percent-encoded (all but A-Z a-z 0-9 - . _ ~), so "&", "=" and "#" in a
    // value stay inside it; pass alreadyEscaped when they are percent-encoded already.
    static std::string AppendQueryParams(std::string_view url, std::string_view key, std::string_view value,
                                         bool alreadyEscaped = false);
    // Every pair in order, joined by '&' after one separator; no pairs leave the url unchanged.
    template <QueryPairs P>
    static std::string AppendQueryParams(std::string_view url, const P& qParams,
                                         bool alreadyEscaped = false) {
        std::string result(url);
        bool first = true;
        for (const auto& pair : qParams) {
            result += first ? Separator(url) : '&';
            first = false;
            AppendPair(result, pair.first, pair.second, alreadyEscaped);
        }
        return result;
    }
    static std::string AppendQueryParams(
        std::string_view url, std::initializer_list<std::pair<std::string_view, std::string_view>> qParams,
        bool alreadyEscaped = false) {
        return AppendQueryParams<std::initializer_list<std::pair<std::string_view, std::string_view>>>(
            url, qParams, alreadyEscaped);
    }

    // The text after the first '?'; nothing when the url is null or has no '?'.
    static std::optional<std::string> GetQueryStringFromURL(std::optional<std::string_view> _url);
    // Items split on '&', each split on '='; an item of exactly two parts sets map[first] = second
    // (a later duplicate overwrites), any other item is skipped. Null gives an empty map. Nothing
    // is percent-decoded.
    static QueryParams GetQueryParamsFromQueryString(std::optional<std::string_view> _queryString);
    static QueryParams GetQueryParamsFromURL(std::optional<std::string_view> _url);
    // The text after the last '/', cut before its first '?' (the whole rest when it has none);
    // nothing when the url is null or holds no '/'.
    static std::optional<std::string> GetLastURLSegment(std::optional<std::string_view> _url);

private:
    static char Separator(std::string_view url) {
        return url.find('?') == std::string_view::npos ? '?' : '&';
    }
    static void AppendPair(std::string& out, std::string_view key, std::string_view value,
                           bool alreadyEscaped);
};

}  // namespace velmo::util
