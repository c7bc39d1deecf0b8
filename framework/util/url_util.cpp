#include "framework/util/url_util.hpp"

#include <vector>

#include "platform/base/text.hpp"
#include "platform/codec/uri_escape.hpp"

namespace velmo::util {

std::string URLUtil::AppendQueryParams(std::string_view url, std::string_view key, std::string_view value,
                                       bool alreadyEscaped) {
    std::string result(url);
    result += Separator(url);
    AppendPair(result, key, value, alreadyEscaped);
    return result;
}

void URLUtil::AppendPair(std::string& out, std::string_view key, std::string_view value,
                         bool alreadyEscaped) {
    if (alreadyEscaped) {
        out += key;
        out += '=';
        out += value;
        return;
    }
    out += platform::codec::uriEscape(key);
    out += '=';
    out += platform::codec::uriEscape(value);
}

std::optional<std::string> URLUtil::GetQueryStringFromURL(std::optional<std::string_view> _url) {
    if (!_url) return std::nullopt;
    const size_t mark = _url->find('?');
    if (mark == std::string_view::npos) return std::nullopt;
    return std::string(_url->substr(mark + 1));
}

URLUtil::QueryParams URLUtil::GetQueryParamsFromQueryString(std::optional<std::string_view> _queryString) {
    QueryParams result;
    if (!_queryString) return result;
    for (const std::string& item : platform::base::split(*_queryString, '&')) {
        const std::vector<std::string> parts = platform::base::split(item, '=');
        if (parts.size() == 2) result.set(parts[0], parts[1]);
    }
    return result;
}

URLUtil::QueryParams URLUtil::GetQueryParamsFromURL(std::optional<std::string_view> _url) {
    const std::optional<std::string> query = GetQueryStringFromURL(_url);
    if (!query) return QueryParams();
    return GetQueryParamsFromQueryString(*query);
}

std::optional<std::string> URLUtil::GetLastURLSegment(std::optional<std::string_view> _url) {
    if (!_url) return std::nullopt;
    const size_t slash = _url->rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view rest = _url->substr(slash + 1);
    return std::string(rest.substr(0, rest.find('?')));
}

}  // namespace velmo::util
