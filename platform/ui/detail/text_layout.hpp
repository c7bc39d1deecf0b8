#pragma once
// Rich-text parsing and monospace layout behind Text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/color.hpp"
#include "platform/math/rect.hpp"
#include "platform/ui/alignment.hpp"

namespace platform::ui::detail {

enum StyleFlags : uint8_t { kBold = 1, kItalic = 2, kUnderline = 4, kStrike = 8 };

struct StyledChar {
    uint32_t code = 0;
    float size = 0;
    std::optional<Color32> color;  // from a colour tag
    std::optional<uint8_t> alpha;  // from an alpha tag
    uint8_t style = 0;
};

// The longest text between '<' and '>' that can be a tag; a longer one is text.
inline constexpr size_t kMaxTagLength = 48;

// Recognised tags are removed and applied; anything else (and every tag when rich is off) is text.
std::vector<StyledChar> parseRichText(std::string_view text, bool rich, float baseSize);
// The same into `out`, reusing its storage.
void parseRichText(std::string_view text, bool rich, float baseSize, std::vector<StyledChar>& out);
std::string toUtf8(const std::vector<StyledChar>& chars);

struct PlacedChar {
    float x = 0;         // left edge
    float baseline = 0;  // bottom of the glyph box
    int line = 0;
};

struct TextLines {
    std::vector<PlacedChar> placed;  // one per styled char
    std::vector<float> lineWidths;
    std::vector<float> lineHeights;
    float width = 0;                               // widest line
    float height = 0;                              // sum of line heights
    std::vector<std::pair<size_t, size_t>> spans;  // each line's [begin, end) in the styled chars
};

// Advance 0.5 × size, line height 1.2 × the line's largest size; wraps at spaces (or inside a word
// longer than the line) when maxWidth is finite. Trailing spaces do not count towards a line's width.
TextLines layoutLines(const std::vector<StyledChar>& chars, float baseSize, float maxWidth);
// The same into `out`, reusing its storage.
void layoutLines(const std::vector<StyledChar>& chars, float baseSize, float maxWidth, TextLines& out);
// Moves the lines into the rect by the alignment.
void alignLines(TextLines& lines, const std::vector<StyledChar>& chars, const Rect& rect,
                Alignment alignment);

}  // namespace platform::ui::detail
