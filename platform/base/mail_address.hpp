#pragma once
// E-mail address parsing: "user@host", "Display Name <user@host>", "\"Quoted Name\" <user@host>".
#include <optional>
#include <string>
#include <string_view>

namespace platform::base {

struct MailAddress {
    std::string displayName;  // empty when none was given; quotes removed
    std::string user;         // local part as written (a quoted local part keeps its quotes)
    std::string host;         // domain, or a [literal]
    std::string address;      // user + "@" + host
};

// White space around the text is ignored. The local part is a dot-atom (letters, digits,
// ! # $ % & ' * + - / = ? ^ _ ` { | } ~ and non-ASCII, dots only between atoms) or a quoted
// string; the host is a dot-atom or a bracketed literal. nullopt for anything else, including
// "a@", "@b", "a b@c", "a@@b" and empty text.
std::optional<MailAddress> parseMailAddress(std::string_view text);

}  // namespace platform::base
