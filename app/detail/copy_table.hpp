#pragma once
// The rows of the built-in copy table, split by area of the game. Every key appears in exactly one
// part; CopyConstants writes all of them into the copy-text store.
#include <span>
#include <string_view>
#include <vector>

namespace kvo::zeph::detail {

struct CopyRow {
    std::string_view Key;
    std::string_view Text;
};

std::span<const CopyRow> ShellCopyRows();
std::span<const CopyRow> ContentCopyRows();
std::span<const CopyRow> ScreenCopyRows();

// All rows of the three parts, in that order. A few texts are patterns that the fill completes
// (see CopyConstants).
const std::vector<CopyRow>& DefaultCopyRows();

}  // namespace kvo::zeph::detail
