#include "platform/base/mail_address.hpp"

#include <cstring>

#include "platform/base/text.hpp"

namespace platform::base {

namespace {

bool isAtext(unsigned char c) {
    if (c >= 0x80) return true;  // UTF-8 text
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return c != 0 && std::strchr("!#$%&'*+-/=?^_`{|}~", c) != nullptr;
}

bool isDotAtom(std::string_view s) {
    if (s.empty() || s.front() == '.' || s.back() == '.') return false;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = (unsigned char)s[i];
        if (c == '.') {
            if (s[i - 1] == '.') return false;
        } else if (!isAtext(c)) {
            return false;
        }
    }
    return true;
}

// Length of the quoted string at the start of s (quotes included), or 0 when it is not one.
// Its content, unescaped, goes to `content`.
size_t quotedLength(std::string_view s, std::string* content) {
    if (s.empty() || s[0] != '"') return 0;
    for (size_t i = 1; i < s.size(); ++i) {
        unsigned char c = (unsigned char)s[i];
        if (c == '"') return i + 1;
        if (c == '\\') {
            if (++i >= s.size()) return 0;
            c = (unsigned char)s[i];
        } else if (c < 0x20 && c != '\t') {
            return 0;
        }
        if (content) *content += char(c);
    }
    return 0;  // unterminated
}

bool isDomainLiteral(std::string_view s) {
    if (s.size() < 3 || s.front() != '[' || s.back() != ']') return false;
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        unsigned char c = (unsigned char)s[i];
        if (c < 33 || c > 126 || c == '[' || c == ']' || c == '\\') return false;
    }
    return true;
}

// The position of the last '<' outside quotes, or npos.
size_t lastOpenBracket(std::string_view s) {
    size_t found = std::string_view::npos;
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && quoted) {
            ++i;
        } else if (s[i] == '"') {
            quoted = !quoted;
        } else if (s[i] == '<' && !quoted) {
            found = i;
        }
    }
    return found;
}

std::optional<MailAddress> parseSpec(std::string_view spec) {
    MailAddress a;
    size_t at = std::string_view::npos;
    if (!spec.empty() && spec[0] == '"') {
        size_t n = quotedLength(spec, nullptr);
        if (n == 0 || n >= spec.size() || spec[n] != '@') return std::nullopt;
        at = n;
    } else {
        at = spec.find('@');
        if (at == std::string_view::npos || !isDotAtom(spec.substr(0, at))) return std::nullopt;
    }
    std::string_view host = spec.substr(at + 1);
    if (!isDotAtom(host) && !isDomainLiteral(host)) return std::nullopt;
    a.user = std::string(spec.substr(0, at));
    a.host = std::string(host);
    a.address = a.user + "@" + a.host;
    return a;
}

}  // namespace

std::optional<MailAddress> parseMailAddress(std::string_view text) {
    std::string_view s = trim(text);
    if (s.empty()) return std::nullopt;
    if (s.back() != '>') {
        if (s.find('<') != std::string_view::npos || s.find('>') != std::string_view::npos)
            return std::nullopt;
        return parseSpec(s);
    }
    size_t lt = lastOpenBracket(s);
    if (lt == std::string_view::npos) return std::nullopt;
    std::string_view name = trim(s.substr(0, lt));
    std::string_view spec = trim(s.substr(lt + 1, s.size() - lt - 2));
    std::string displayName;
    if (!name.empty() && name[0] == '"') {
        if (quotedLength(name, &displayName) != name.size()) return std::nullopt;
    } else {
        if (name.find_first_of("<>\"") != std::string_view::npos) return std::nullopt;
        displayName = std::string(name);
    }
    auto a = parseSpec(spec);
    if (a) a->displayName = std::move(displayName);
    return a;
}

}  // namespace platform::base
