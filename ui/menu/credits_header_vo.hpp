#pragma once
// A header of the credits and its sub-headers.
#include <memory>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "ui/menu/credits_sub_header_vo.hpp"

namespace kvo::zeph {

class CreditsHeaderVO : public velmo::VAbstractDataVO {
public:
    std::string Header;
    std::vector<std::shared_ptr<CreditsSubHeaderVO>> CreditsSubHeaders;

    // Appends a sub-header with this header as its parent and returns it.
    CreditsSubHeaderVO& AddSubHeader(const std::string& text);

    // Parent links of the sub-headers, which JSON does not carry.
    void HandleAfterJSONDecode();
    void afterDecode() { HandleAfterJSONDecode(); }

    static void describe(platform::codec::json::Schema<CreditsHeaderVO>& s);
};

}  // namespace kvo::zeph
