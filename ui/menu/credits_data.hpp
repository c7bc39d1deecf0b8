#pragma once
// The credits shown by the main menu's credits prompt.
#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class CreditsData : public velmo::VAbstractDataVO {
public:
    static void describe(platform::codec::json::Schema<CreditsData>&) {}
};

}  // namespace kvo::zeph
