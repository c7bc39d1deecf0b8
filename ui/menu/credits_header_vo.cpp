/*
 * Builds one credits section in code or from JSON; either way its sub-headers end up pointing back
 * to it.
 */
#include "ui/menu/credits_header_vo.hpp"

namespace kvo::zeph {

CreditsSubHeaderVO& CreditsHeaderVO::AddSubHeader(const std::string& text) {
    auto subHeader = std::make_shared<CreditsSubHeaderVO>();
    subHeader->SubHeader = text;
    subHeader->Parent = this;
    CreditsSubHeaders.push_back(subHeader);
    return *subHeader;
}

void CreditsHeaderVO::HandleAfterJSONDecode() {
    // Null elements are skipped. The links are plain pointers, so they hold while this header
    // stays at its address.
    for (const auto& subHeader : CreditsSubHeaders)
        if (subHeader) subHeader->Parent = this;
}

void CreditsHeaderVO::describe(platform::codec::json::Schema<CreditsHeaderVO>& s) {
    s.field("Header", &CreditsHeaderVO::Header);
    s.field("CreditsSubHeaders", &CreditsHeaderVO::CreditsSubHeaders);
}

}  // namespace kvo::zeph
