#pragma once
// A sub-header of the credits and its lines.
#include <memory>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "ui/menu/credits_entry_vo.hpp"

namespace kvo::zeph {

class CreditsHeaderVO;

class CreditsSubHeaderVO : public velmo::VAbstractDataVO {
public:
    std::string SubHeader;
    // The header holding this sub-header; not written.
    CreditsHeaderVO* Parent = nullptr;
    std::vector<std::shared_ptr<CreditsEntryVO>> CreditsEntries;

    // Appends an entry with this sub-header as its parent; returns this sub-header, so calls chain.
    CreditsSubHeaderVO& AddEntry(const std::string& text);

    // Parent links of the entries, which JSON does not carry.
    void HandleAfterJSONDecode();
    void afterDecode() { HandleAfterJSONDecode(); }

    static void describe(platform::codec::json::Schema<CreditsSubHeaderVO>& s);
};

}  // namespace kvo::zeph
