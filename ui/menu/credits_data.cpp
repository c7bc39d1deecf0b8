/*
 * Holds the sections of the credits and maps them to JSON.
 */
#include "ui/menu/credits_data.hpp"

namespace kvo::zeph {

CreditsHeaderVO& CreditsData::AddHeader(const std::string& text) {
    auto header = std::make_shared<CreditsHeaderVO>();
    header->Header = text;
    CreditsHeaders.push_back(header);
    // The reference stays valid as the list grows, since the vector stores pointers.
    return *header;
}

void CreditsData::describe(platform::codec::json::Schema<CreditsData>& s) {
    s.field("CreditsHeaders", &CreditsData::CreditsHeaders);
}

}  // namespace kvo::zeph
