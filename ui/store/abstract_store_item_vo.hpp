#pragma once
// Base of every store catalogue item: its id and its display title.
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"

namespace kvo::zeph {

class AbstractStoreItemVO : public velmo::VAbstractDataVO {
public:
    // Unique within its item list; an in-app product's id is also its purchase store id.
    std::string ID;
    // Shown as written (not a copy key).
    std::string TitleKey;

    static void describe(platform::codec::json::Schema<AbstractStoreItemVO>& s);
};

}  // namespace kvo::zeph
