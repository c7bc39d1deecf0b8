/*
 * Links every non-null entry back to its sub-header by raw pointer, on adding and after JSON
 * decoding, so the links hold only while this object stays at its address.
 */
#include "ui/menu/credits_sub_header_vo.hpp"

namespace kvo::zeph {

CreditsSubHeaderVO& CreditsSubHeaderVO::AddEntry(const std::string& text) {
    auto entry = std::make_shared<CreditsEntryVO>();
    entry->Entry = text;
    entry->Parent = this;
    CreditsEntries.push_back(entry);
    return *this;
}

void CreditsSubHeaderVO::HandleAfterJSONDecode() {
    for (const auto& entry : CreditsEntries)
        if (entry) entry->Parent = this;
}

void CreditsSubHeaderVO::describe(platform::codec::json::Schema<CreditsSubHeaderVO>& s) {
    s.field("SubHeader", &CreditsSubHeaderVO::SubHeader);
    s.field("CreditsEntries", &CreditsSubHeaderVO::CreditsEntries);
}

}  // namespace kvo::zeph
