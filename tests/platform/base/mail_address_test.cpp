#include "platform/base/mail_address.hpp"

#include <gtest/gtest.h>

namespace platform::base {
namespace {

TEST(MailAddressTest, AcceptsPlainAndDisplayNameForms) {
    struct Case {
        const char* text;
        const char* displayName;
        const char* user;
        const char* host;
    };
    const Case cases[] = {
        {"a.b+c@example.co.uk", "", "a.b+c", "example.co.uk"},
        {"  player@zeph.example  ", "", "player", "zeph.example"},
        {"user@localhost", "", "user", "localhost"},
        {"o'neil!#$%&*/=?^_`{|}~-@x.y", "", "o'neil!#$%&*/=?^_`{|}~-", "x.y"},
        {"Name <a@b.c>", "Name", "a", "b.c"},
        {"Jo Smith   <jo@b.c>", "Jo Smith", "jo", "b.c"},
        {"<a@b.c>", "", "a", "b.c"},
        {"\"Smith, Jo <x>\" <jo@b.c>", "Smith, Jo <x>", "jo", "b.c"},
        {"\"a b\"@c.d", "", "\"a b\"", "c.d"},
        {"a@[127.0.0.1]", "", "a", "[127.0.0.1]"},
        {"jos\u00e9@b\u00fccher.example", "", "jos\u00e9", "b\u00fccher.example"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto a = parseMailAddress(c.text);
        ASSERT_TRUE(a.has_value());
        EXPECT_EQ(a->displayName, c.displayName);
        EXPECT_EQ(a->user, c.user);
        EXPECT_EQ(a->host, c.host);
        EXPECT_EQ(a->address, std::string(c.user) + "@" + c.host);
    }
}

TEST(MailAddressTest, RejectsMalformedAddresses) {
    for (const char* text : {"",
                             "   ",
                             "a",
                             "a@",
                             "@b",
                             "@",
                             "a b@c",
                             "a@@b",
                             "a@b@c",
                             ".a@b",
                             "a.@b",
                             "a..b@c",
                             "a@b..c",
                             "a@.b",
                             "a@b.",
                             "a@b c",
                             "a@b,c",
                             "Name <a@b.c",
                             "a@b.c>",
                             "Name a@b.c",
                             "<>",
                             "<a@>",
                             "Na\"me <a@b.c>",
                             "\"open <a@b.c>",
                             "\"a b@c.d",
                             "a@[1.2.3.4",
                             "a@[]",
                             "a(b)@c.d"}) {
        EXPECT_FALSE(parseMailAddress(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace platform::base
