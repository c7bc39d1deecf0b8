#include "platform/ui/detail/text_layout.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/base/utf8.hpp"

namespace platform::ui::detail {

namespace {

// One code point; an invalid sequence reads as U+FFFD.
uint32_t decodeUtf8(std::string_view s, size_t i, size_t& len) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    base::Utf8Step step = base::decodeUtf8(p + i, p + s.size());
    len = step.length;
    return uint32_t(step.codePoint);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA", optionally in quotes.
std::optional<Color32> parseColor(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (v.empty() || v[0] != '#') return std::nullopt;
    v.remove_prefix(1);
    std::vector<int> d;
    for (char c : v) {
        int h = hexDigit(c);
        if (h < 0) return std::nullopt;
        d.push_back(h);
    }
    auto pair = [&](size_t k) { return uint8_t(d[k] * 16 + d[k + 1]); };
    auto one = [&](size_t k) { return uint8_t(d[k] * 17); };
    switch (d.size()) {
        case 3:
            return Color32(one(0), one(1), one(2), 255);
        case 4:
            return Color32(one(0), one(1), one(2), one(3));
        case 6:
            return Color32(pair(0), pair(2), pair(4), 255);
        case 8:
            return Color32(pair(0), pair(2), pair(4), pair(6));
        default:
            return std::nullopt;
    }
}

std::optional<float> parseNumber(std::string_view v) {
    if (v.empty()) return std::nullopt;
    // Up to nine decimal digits: the whole number is exact, and its conversion rounds as strtof does.
    if (v.size() <= 9 && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int32_t n = 0;
        for (char c : v) n = n * 10 + (c - '0');
        return float(n);
    }
    std::string s(v);
    char* end = nullptr;
    float f = std::strtof(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(f)) return std::nullopt;
    return f;
}

struct Parser {
    bool rich;
    float base;
    std::vector<StyledChar>& out;
    std::vector<float> sizes;
    std::vector<Color32> colors;
    std::optional<uint8_t> alpha;
    int counts[4] = {0, 0, 0, 0};

    float size() const { return sizes.empty() ? base : sizes.back(); }
    uint8_t style() const {
        uint8_t s = 0;
        for (int k = 0; k < 4; ++k) {
            if (counts[k] > 0) s |= uint8_t(1 << k);
        }
        return s;
    }
    void push(uint32_t code) {
        StyledChar c;
        c.code = code;
        c.size = size();
        if (!colors.empty()) c.color = colors.back();
        c.alpha = alpha;
        c.style = style();
        out.push_back(c);
    }

    // Applies a recognised tag; false leaves it as text.
    bool tag(std::string_view t) {
        std::string lower(t);
        for (char& ch : lower) ch = char(std::tolower(uint8_t(ch)));
        static const char* const kStyles[4] = {"b", "i", "u", "s"};
        for (int k = 0; k < 4; ++k) {
            if (lower == kStyles[k]) {
                ++counts[k];
                return true;
            }
            if (lower.size() == 2 && lower[0] == '/' && lower.substr(1) == kStyles[k]) {
                if (counts[k] > 0) --counts[k];
                return true;
            }
        }
        if (lower == "br" || lower == "br/" || lower == "br /") {
            push('\n');
            return true;
        }
        if (lower.rfind("color=", 0) == 0) {
            auto c = parseColor(std::string_view(t).substr(6));
            if (!c) return false;
            colors.push_back(*c);
            return true;
        }
        if (lower == "/color") {
            if (!colors.empty()) colors.pop_back();
            return true;
        }
        if (lower.rfind("size=", 0) == 0) {
            std::string_view v = std::string_view(lower).substr(5);
            bool percent = !v.empty() && v.back() == '%';
            if (percent) v.remove_suffix(1);
            auto n = parseNumber(v);
            if (!n || *n < 0) return false;
            sizes.push_back(percent ? base * *n / 100.0f : *n);
            return true;
        }
        if (lower == "/size") {
            if (!sizes.empty()) sizes.pop_back();
            return true;
        }
        if (lower.rfind("alpha=#", 0) == 0 && lower.size() == 9) {
            int h = hexDigit(lower[7]), l = hexDigit(lower[8]);
            if (h < 0 || l < 0) return false;
            alpha = uint8_t(h * 16 + l);
            return true;
        }
        if (lower == "/alpha") {
            alpha.reset();
            return true;
        }
        return false;
    }
};

bool isSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}

}  // namespace

std::vector<StyledChar> parseRichText(std::string_view text, bool rich, float baseSize) {
    std::vector<StyledChar> out;
    parseRichText(text, rich, baseSize, out);
    return out;
}

void parseRichText(std::string_view text, bool rich, float baseSize, std::vector<StyledChar>& out) {
    out.clear();
    Parser p{rich, baseSize, out, {}, {}, {}, {}};
    size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            // The search for the closing '>' stops at the longest tag, so parsing stays linear.
            size_t close = text.substr(i + 1, kMaxTagLength + 1).find('>');
            if (close != std::string_view::npos && p.tag(text.substr(i + 1, close))) {
                i += close + 2;
                continue;
            }
        }
        size_t len = 1;
        uint32_t cp = decodeUtf8(text, i, len);
        p.push(cp);
        i += len;
    }
}

std::string toUtf8(const std::vector<StyledChar>& chars) {
    std::string out;
    for (const StyledChar& c : chars) base::appendUtf8(out, char32_t(c.code));
    return out;
}

TextLines layoutLines(const std::vector<StyledChar>& chars, float baseSize, float maxWidth) {
    TextLines out;
    layoutLines(chars, baseSize, maxWidth, out);
    return out;
}

void layoutLines(const std::vector<StyledChar>& chars, float baseSize, float maxWidth, TextLines& out) {
    out.placed.clear();
    out.lineWidths.clear();
    out.lineHeights.clear();
    out.width = 0;
    out.height = 0;
    std::vector<std::pair<size_t, size_t>>& lines = out.spans;  // [begin, end)
    lines.clear();
    size_t n = chars.size();
    if (n == 0) return;
    out.placed.resize(n);
    bool wrap = std::isfinite(maxWidth);
    size_t lineStart = 0;
    size_t lastSpace = SIZE_MAX;
    float x = 0;
    auto advance = [&](size_t k) { return chars[k].code == '\n' ? 0.0f : 0.5f * chars[k].size; };
    for (size_t i = 0; i < n; ++i) {
        const StyledChar& c = chars[i];
        if (c.code == '\n') {
            out.placed[i].x = x;
            lines.emplace_back(lineStart, i + 1);
            lineStart = i + 1;
            lastSpace = SIZE_MAX;
            x = 0;
            continue;
        }
        float adv = advance(i);
        if (wrap && !isSpace(c.code) && x + adv > maxWidth + 1e-4f && i > lineStart) {
            size_t next = (lastSpace != SIZE_MAX && lastSpace >= lineStart) ? lastSpace + 1 : i;
            lines.emplace_back(lineStart, next);
            lineStart = next;
            x = 0;
            for (size_t k = next; k < i; ++k) {
                out.placed[k].x = x;
                x += advance(k);
            }
            lastSpace = SIZE_MAX;
        }
        out.placed[i].x = x;
        x += adv;
        if (isSpace(c.code)) lastSpace = i;
    }
    lines.emplace_back(lineStart, n);

    float top = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        auto [b, e] = lines[l];
        float width = 0, largest = 0;
        for (size_t k = b; k < e; ++k) {
            largest = std::max(largest, chars[k].size);
            if (chars[k].code != '\n' && !isSpace(chars[k].code)) width = out.placed[k].x + advance(k);
        }
        if (largest == 0) largest = baseSize;
        float height = 1.2f * largest;
        for (size_t k = b; k < e; ++k) {
            out.placed[k].line = int(l);
            out.placed[k].baseline = top - largest;
        }
        out.lineWidths.push_back(width);
        out.lineHeights.push_back(height);
        out.width = std::max(out.width, width);
        out.height += height;
        top -= height;
    }
}

void alignLines(TextLines& lines, const std::vector<StyledChar>& chars, const Rect& rect,
                Alignment alignment) {
    float h = alignmentOnAxis(alignment, 0), v = alignmentOnAxis(alignment, 1);
    float top = rect.yMax() - (rect.height - lines.height) * v;
    for (size_t k = 0; k < chars.size(); ++k) {
        PlacedChar& p = lines.placed[k];
        float dx = rect.xMin() + (rect.width - lines.lineWidths[size_t(p.line)]) * h;
        p.x += dx;
        p.baseline += top;
    }
}

}  // namespace platform::ui::detail
