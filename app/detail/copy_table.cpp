#include "app/detail/copy_table.hpp"

namespace kvo::zeph::detail {

const std::vector<CopyRow>& DefaultCopyRows() {
    static const std::vector<CopyRow> rows = [] {
        std::vector<CopyRow> all;
        for (std::span<const CopyRow> part : {ShellCopyRows(), ContentCopyRows(), ScreenCopyRows()}) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    }();
    return rows;
}

}  // namespace kvo::zeph::detail
