#pragma once
// One locale of the copy-text store: a table from copy key to text.
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/base/ordered_map.hpp"

namespace velmo {

class LocaleVO : public VAbstractDataVO {
public:
    LocaleVO() = default;

    std::string ID;
    platform::base::OrderedMap<std::string, std::string> CopyLookup;

    // The key's text (which may be empty), or the key itself when the table has none.
    std::string GetCopy(const std::string& key) const;
    // Sets or replaces the key's text.
    void SetCopy(const std::string& key, const std::string& text);

    static void describe(platform::codec::json::Schema<LocaleVO>& s);

protected:
    void DisposeSelf() override;
};

}  // namespace velmo
