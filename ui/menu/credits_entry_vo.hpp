#pragma once
// One line of the credits under a sub-header.
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class CreditsSubHeaderVO;

class CreditsEntryVO : public velmo::VAbstractDataVO {
public:
    std::string Entry;
    // The sub-header holding this entry; not written.
    CreditsSubHeaderVO* Parent = nullptr;

    static void describe(platform::codec::json::Schema<CreditsEntryVO>& s);
};

}  // namespace kvo::zeph
