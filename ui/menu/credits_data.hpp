#pragma once
// The credits shown by the main menu's credits prompt: headers, their sub-headers and lines.
#include <memory>
#include <string>
#include <vector>

#include "framework/data/v_abstract_data_vo.hpp"
#include "ui/menu/credits_header_vo.hpp"

namespace kvo::zeph {

class CreditsData : public velmo::VAbstractDataVO {
public:
    std::vector<std::shared_ptr<CreditsHeaderVO>> CreditsHeaders;

    // Appends a header and returns it.
    CreditsHeaderVO& AddHeader(const std::string& text);

    static void describe(platform::codec::json::Schema<CreditsData>& s);
};

}  // namespace kvo::zeph
