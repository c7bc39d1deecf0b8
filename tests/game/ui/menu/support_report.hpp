#pragma once
// The members of a support report's JSON body in their order, read once outside the tests that check them.
#include <optional>
#include <string>
#include <vector>

namespace kvo::zeph::test {

class SupportReport {
public:
    struct Member {
        std::string Name;
        bool IsString = false;
        std::string Value;  // a string's text, or the JSON text of any other value
    };

    // An empty body gives an empty report; a body that is not JSON throws.
    static SupportReport Parse(const std::string& body);

    const std::vector<Member>& Members() const { return m_Members; }
    // The member's string value; none when it is missing or not a string.
    std::optional<std::string> operator[](const std::string& name) const;

private:
    std::vector<Member> m_Members;
};

}  // namespace kvo::zeph::test
