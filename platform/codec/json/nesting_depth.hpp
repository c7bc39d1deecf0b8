#pragma once
// A check of JSON text before a recursive parser or printer sees it.
#include <string_view>

namespace platform::codec::json {

// Whether brackets outside strings nest deeper than maxDepth; linear, no recursion, no parse.
bool nestsDeeperThan(std::string_view text, int maxDepth);

}  // namespace platform::codec::json
