#pragma once
// Invariant text helpers on UTF-8 strings.
#include <string>
#include <string_view>
#include <vector>

namespace platform::base {

struct Culture;

// ASCII letters change case; every other byte (so all non-ASCII text) is kept as it is.
std::string toUpperInvariant(std::string_view text);
std::string toLowerInvariant(std::string_view text);
// Upper case by the culture's rules: the simple Unicode mapping of the Latin, Greek and Cyrillic
// letters (both known cultures agree on it); other characters and invalid bytes are kept.
std::string toUpper(std::string_view text, const Culture& culture);

// Removes leading and trailing Unicode white space (ASCII space and controls \t..\r, U+0085,
// U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
std::string_view trim(std::string_view text);
// True when the text is empty or only white space.
bool isBlank(std::string_view text);

// Splits at every separator, keeping empty parts ("a,,b," gives "a", "", "b", "").
std::vector<std::string> split(std::string_view text, char separator);

// Ordinal comparisons that ignore ASCII case.
bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool containsIgnoreCase(std::string_view text, std::string_view part);

// Every occurrence of `from` (non-empty, else std::invalid_argument) replaced, left to right.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace platform::base
