#pragma once
// The archive of a package that is not built in.
#include <cstdint>
#include <string>

#include "framework/data/v_abstract_data_vo.hpp"

namespace velmo {

class AssetArchiveVO : public VAbstractDataVO {
public:
    // Carried as data; nothing reads it.
    int64_t BytesTotal = 0;
    // The hash the cached archive file must have (compared as text with the file cache's).
    std::string VerificationHash;
    // Part of the archive's server file name.
    int32_t Version = 0;

    static void describe(platform::codec::json::Schema<AssetArchiveVO>& s);
};

}  // namespace velmo
