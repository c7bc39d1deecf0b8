/*
 * Maps one credits line to its single JSON field, Entry.
 */
#include "ui/menu/credits_entry_vo.hpp"

namespace kvo::zeph {

void CreditsEntryVO::describe(platform::codec::json::Schema<CreditsEntryVO>& s) {
    s.field("Entry", &CreditsEntryVO::Entry);
}

}  // namespace kvo::zeph
