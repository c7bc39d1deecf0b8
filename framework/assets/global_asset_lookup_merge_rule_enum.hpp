#pragma once
// How a loading package's asset keys enter the asset manager's global lookup.
#include <cstdint>

#include "platform/codec/json/enum_names.hpp"

namespace velmo {

enum class GlobalAssetLookupMergeRuleEnum : int32_t {
    OVERWRITE_EXISTING = 0,
    IGNORE_DUPLICATES = 1,
    ERROR_ON_DUPLICATE = 2
};

}  // namespace velmo

template <>
struct platform::codec::json::EnumNames<velmo::GlobalAssetLookupMergeRuleEnum> {
    using E = velmo::GlobalAssetLookupMergeRuleEnum;
    static constexpr EnumName<E> entries[] = {{E::OVERWRITE_EXISTING, "OVERWRITE_EXISTING"},
                                              {E::IGNORE_DUPLICATES, "IGNORE_DUPLICATES"},
                                              {E::ERROR_ON_DUPLICATE, "ERROR_ON_DUPLICATE"}};
};
